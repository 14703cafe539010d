#pragma once

// Stands in for the desktop's opener in the link cases: every address the
// program hands over in one of the schemes is recorded, none is opened.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    /// The schemes an address of the link cases can turn into.
    explicit UrlCatcher(const QStringList &schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                                      QStringLiteral("mailto"), QStringLiteral("file"),
                                                      QStringLiteral("javascript"), QStringLiteral("vbscript"),
                                                      QStringLiteral("smb"), QStringLiteral("data"),
                                                      QStringLiteral("ftp")})
        : m_schemes(schemes)
    {
        for (const QString &s : m_schemes)
            QDesktopServices::setUrlHandler(s, this, "open");
    }
    ~UrlCatcher() override
    {
        for (const QString &s : m_schemes)
            QDesktopServices::unsetUrlHandler(s);
    }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }

private:
    QStringList m_schemes;
};
