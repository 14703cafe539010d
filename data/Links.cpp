/*
 * Decides whether an address may be followed and hands it to the desktop if so. Opening goes
 * through the same test that callers can use on its own, and an empty URL from that test means
 * refusal, which is then explained in a message.
 */
#include "data/Links.h"

#include "data/ExportText.h"
#include "data/widgets/MessageBox.h"

#include <QCoreApplication>
#include <QDesktopServices>

QUrl FollowableLink(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return {};
    // Adds http to a bare www name, but also turns an absolute local path into a file: URL, so the
    // scheme has to be tested on the result and not on the typed text.
    const QUrl url = QUrl::fromUserInput(text);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme(); // QUrl keeps schemes in lower case
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return url;
    // A mailto URL carries its address in the path and has no host, hence the different test.
    if (scheme == QLatin1String("mailto") && !url.path().isEmpty())
        return url;
    return {};
}

QString LinkRefusedText(const QString &address)
{
    // the address as it came, but short and without control characters
    QString shown = exporttext::CleanText(address.trimmed()).replace(u'\n', u' ');
    // An address of 250 characters is shown as its first 200 and an ellipsis.
    if (shown.size() > 200)
        shown = shown.left(200) + QChar(0x2026);
    return QCoreApplication::translate("Messages", "\"%1\" is not a web or mail address: only http, https and "
                                                   "mailto links are followed.")
        .arg(shown);
}

bool OpenLink(QWidget *parent, const QString &address)
{
    // A blank address would also give an empty URL below and bring up the refusal message, so it
    // leaves here silently.
    if (address.trimmed().isEmpty())
        return false;
    const QUrl url = FollowableLink(address);
    if (url.isEmpty()) {
        msgbox::warn(parent, LinkRefusedText(address), {.objectName = QStringLiteral("LinkRefused")});
        return false;
    }
    // False can also come from the desktop, in which case no message has been shown here.
    return QDesktopServices::openUrl(url);
}
