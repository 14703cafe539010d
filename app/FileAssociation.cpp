/*
 * Registers a file type for the current user, in the registry on Windows and elsewhere as a MIME
 * package, a desktop entry, an icon and a default line in mimeapps.list. RegisterFileType builds
 * each content in memory and writeIfChanged compares it with the disk; for the package and the
 * desktop entry its answer also decides whether a cache is rebuilt. The id and the MIME type both
 * come from the file-type name and tie the pieces together, so a change to either derivation
 * leaves the earlier entries behind under their old names.
 */
#include "app/FileAssociation.h"

#include "data/dataset/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QXmlStreamWriter>

#include <stdexcept>

#ifdef Q_OS_WIN
#include <QSettings>
#include <shlobj.h>
#endif

namespace {

[[noreturn]] void fail(const QString &file, const QString &why)
{
    // Both values go into one arg() call: with two calls, a "%2" inside the file name would be
    // taken for the second placeholder.
    throw std::runtime_error(QStringLiteral("Cannot write the file association \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(file), why)
                                 .toStdString());
}

void writeAtomically(const QString &path, const QByteArray &content);

// Writes only what differs, so that an unchanged association costs no
// rewrite and no cache refresh; true when the file changed.
bool writeIfChanged(const QString &path, const QByteArray &content)
{
    QFile current(path);
    // The size is compared first, so a file of another length is not read. A file that is absent
    // or cannot be opened counts as different and goes on to the write, which reports any failure.
    if (current.open(QIODevice::ReadOnly) && current.size() == content.size() && current.readAll() == content)
        return false;
    current.close();
    writeAtomically(path, content);
    return true;
}

void writeAtomically(const QString &path, const QByteArray &content)
{
    // mkpath also succeeds when the folder already exists, so a first registration and a repeated
    // one take the same way.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        fail(path, QStringLiteral("the folder cannot be created"));
    try {
        WriteFileAtomically(path, content);
    } catch (const FileWriteError &e) {
        fail(path, e.reason());
    }
}

QString userFolder(const char *variable, const QString &fallback)
{
    // the XDG rule: only an absolute path counts
    const QString v = qEnvironmentVariable(variable);
    // An unset, empty or relative value falls back to the home folder: XDG_DATA_HOME=share is
    // ignored and ~/.local/share is used.
    if (!v.isEmpty() && QDir::isAbsolutePath(v))
        return QDir::cleanPath(v);
    return QDir::cleanPath(QDir::homePath() + u'/' + fallback);
}

// Makes the name usable as a file name: "My Type/2" becomes "My_Type_2". Different names can meet
// in one id, as "A B" and "A/B" do, and would then share their files.
QString fileTypeId(const QString &fileType)
{
    QString id = fileType;
    for (QChar &c : id)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_' && c != u'.')
            c = u'_';
    return id.isEmpty() ? QStringLiteral("application") : id;
}

// A value of type string in a .desktop file: no line breaks
QString desktopString(QString s)
{
    // Backslashes are doubled first; done later, this step would also double the ones that the
    // lines below put in for line breaks and tabs.
    s.replace(u'\\', QLatin1String("\\\\"));
    s.replace(u'\n', QLatin1String("\\n"));
    s.replace(u'\r', QLatin1String("\\r"));
    s.replace(u'\t', QLatin1String("\\t"));
    return s;
}

QByteArray mimePackage(const QString &mime, const QString &ext, const QString &description)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), mime);
    xml.writeTextElement(QStringLiteral("comment"), description);
    // project files are SQLite databases; the glob decides, the magic agrees
    xml.writeEmptyElement(QStringLiteral("sub-class-of"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("application/vnd.sqlite3"));
    xml.writeEmptyElement(QStringLiteral("glob"));
    // The extension is joined as it stands and must bring its own dot: ".abc" gives "*.abc".
    xml.writeAttribute(QStringLiteral("pattern"), u'*' + ext);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

QByteArray desktopEntry(const QString &name, const QString &description, const QString &exe, const QString &mime,
                        const QString &icon)
{
    // Exec holds a command line, so the program is quoted there, while TryExec holds a bare path
    // and gets string escaping only. The %f stays outside the quotes because the format does not
    // allow a field code inside a quoted argument.
    QStringList lines{QStringLiteral("[Desktop Entry]"),
                      QStringLiteral("Type=Application"),
                      QStringLiteral("Name=") + desktopString(name),
                      QStringLiteral("Comment=") + desktopString(description),
                      QStringLiteral("Exec=") + DesktopExecArgument(exe) + QStringLiteral(" %f"),
                      QStringLiteral("TryExec=") + desktopString(exe),
                      QStringLiteral("Icon=") + desktopString(icon),
                      QStringLiteral("MimeType=") + mime + u';',
                      QStringLiteral("Terminal=false"),
                      QStringLiteral("Categories=Graphics;Engineering;")};
    return (lines.join(u'\n') + u'\n').toUtf8();
}

// mimeapps.list with the one default line set; every other line is kept
QByteArray mimeAppsList(const QByteArray &old, const QString &mime, const QString &desktopFile)
{
    const QString header = QStringLiteral("[Default Applications]");
    const QString line = mime + u'=' + desktopFile + u';';
    QStringList lines = QString::fromUtf8(old).split(u'\n');
    // A closing line break leaves an empty last piece. It is dropped because the join at the end
    // adds the break again; kept, it would make the file one line longer on each run, and
    // writeIfChanged would find a difference each time.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    int section = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == header) {
            section = i;
            break;
        }
    if (section < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << header << line;
    } else {
        int end = section + 1;
        bool replaced = false;
        for (; end < lines.size() && !lines[end].trimmed().startsWith(u'['); ++end) {
            const QString key = lines[end].section(u'=', 0, 0).trimmed();
            if (key == mime) {
                if (replaced) {
                    // Removing a duplicate moves the next line into its place. With end at 5,
                    // end-- makes it 4 and the loop's ++end returns to 5, so the moved line is not
                    // skipped.
                    lines.removeAt(end--);
                } else {
                    lines[end] = line;
                    replaced = true;
                }
            }
        }
        if (!replaced) {
            // after the section's last entry, before blank lines ending it
            int at = end;
            // With the header at 0, entries at 1 and 2, a blank at 3 and the next header at 4, end
            // is 4 and at steps back to 3. It stops just below the header when the section is
            // empty.
            while (at > section + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, line);
        }
    }
    return (lines.join(u'\n') + u'\n').toUtf8();
}

// Best effort: a tool that is not installed or does not start is passed over, and its exit code is
// not read. The caller is blocked meanwhile, for up to 5 seconds for the start and 30 for the run;
// a process still running then is killed when p is destroyed.
void runIfFound(const QString &program, const QStringList &args)
{
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        return;
    QProcess p;
    p.start(exe, args);
    if (p.waitForStarted(5000))
        p.waitForFinished(30000);
}

} // namespace

bool PackageRegistersFileType(const QString &exeName)
{
    // the package puts the program in <prefix>/lib/orbeck-designer and its
    // entries in <prefix>/share
    const QDir share(QFileInfo(exeName).absolutePath() + QStringLiteral("/../../share"));
    // For /usr/lib/orbeck-designer/prog the share folder resolves to /usr/share. All three
    // conditions must hold, so a copy run from another folder, or one whose entries were removed,
    // is registered for the user instead.
    return QFileInfo(exeName).absolutePath().endsWith(QLatin1String("/lib/orbeck-designer")) &&
           share.exists(QStringLiteral("applications/") + QLatin1String(kPackagedDesktopEntry)) &&
           share.exists(QStringLiteral("mime/packages/orbeck-designer.xml"));
}

QString XdgDataHome() { return userFolder("XDG_DATA_HOME", QStringLiteral(".local/share")); }
QString XdgConfigHome() { return userFolder("XDG_CONFIG_HOME", QStringLiteral(".config")); }

QString AssociationMimeType(const QString &fileType)
{
    // "Foo Bar_2" gives "application/x-foo-bar-2-project": lower case first, then underscores and
    // other unsuitable characters become hyphens.
    QString name = fileType.toLower();
    name.replace(u'_', u'-');
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'.' && c != u'+')
            c = u'-';
    return QStringLiteral("application/x-") + name + QStringLiteral("-project");
}

QString DesktopExecArgument(const QString &arg)
{
    // quoting rule of Exec, then the field-code rule, then the string rule
    QString quoted;
    for (QChar c : arg) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // For /opt/a$b 5% the loop gives /opt/a\$b 5%, the quotes and the percent rule give "/opt/a\$b
    // 5%%", and desktopString doubles the backslash to "/opt/a\\$b 5%%". One backslash in the path
    // therefore ends as four.
    quoted = u'"' + quoted + u'"';
    quoted.replace(u'%', QLatin1String("%%"));
    return desktopString(quoted);
}

void RegisterFileType(const QString &cMyExt, const QString &cMyFileType, const QString &cMyDescription,
                      const QString &ExeName, int IcoIndex, bool DoUpdate)
{
#ifdef Q_OS_WIN
    QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"), QSettings::NativeFormat);
    // In the native format of QSettings a name ending in "/Default" addresses the default value of
    // the registry key before it, which is where the shell looks up these entries.
    classes.setValue(cMyExt + QStringLiteral("/Default"), cMyFileType);
    classes.setValue(cMyFileType + QStringLiteral("/Default"), cMyDescription);
    classes.setValue(cMyFileType + QStringLiteral("/DefaultIcon/Default"),
                     ExeName + u',' + QString::number(IcoIndex));
    classes.setValue(cMyFileType + QStringLiteral("/Shell/Open/Default"), QStringLiteral("&Open"));
    // Program and document are quoted separately, so that a path with spaces stays one argument;
    // the shell puts the document in place of %1.
    classes.setValue(cMyFileType + QStringLiteral("/Shell/Open/Command/Default"),
                     u'"' + ExeName + QStringLiteral("\" \"%1\""));
    classes.sync();
    if (classes.status() != QSettings::NoError)
        fail(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\") + cMyFileType,
             QStringLiteral("the registry refused the entry"));
    if (DoUpdate)
        SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
#else
    Q_UNUSED(IcoIndex); // the desktop finds the program's icon by name
    // installed: the system-wide entries already open project files with this program
    if (PackageRegistersFileType(ExeName))
        return;
    const QString id = fileTypeId(cMyFileType);
    const QString mime = AssociationMimeType(cMyFileType);
    const QString data = XdgDataHome();
    const QString desktopFile = id + QStringLiteral(".desktop");
    QString name = cMyFileType;
    name.replace(u'_', u' ');

    const QString mimeFolder = data + QStringLiteral("/mime");
    const QString appsFolder = data + QStringLiteral("/applications");
    const bool mimeChanged = writeIfChanged(mimeFolder + QStringLiteral("/packages/") + id + QStringLiteral(".xml"),
                                            mimePackage(mime, cMyExt, cMyDescription));
    const bool desktopChanged = writeIfChanged(appsFolder + u'/' + desktopFile,
                                               desktopEntry(name, cMyDescription, ExeName, mime, id));
    QFile logo(QStringLiteral(":/images/logo.svg"));
    // The file is named after the same id that the desktop entry gives as its Icon. Without the
    // resource the icon is left out and the registration goes on.
    if (logo.open(QIODevice::ReadOnly))
        writeIfChanged(data + QStringLiteral("/icons/hicolor/scalable/apps/") + id + QStringLiteral(".svg"),
                       logo.readAll());

    const QString listPath = XdgConfigHome() + QStringLiteral("/mimeapps.list");
    QByteArray old;
    QFile existing(listPath);
    if (existing.exists()) {
        // An existing list that cannot be read ends the registration: taken as empty, it would be
        // replaced by one holding a single line, and the user's other defaults would be lost.
        if (!existing.open(QIODevice::ReadOnly))
            fail(listPath, existing.errorString());
        old = existing.readAll();
        existing.close();
    }
    writeIfChanged(listPath, mimeAppsList(old, mime, desktopFile));

    // the desktop reads its caches, not the files above: refresh them when
    // the files changed (or the cache is gone), so that a double click finds
    // the type; an unchanged association keeps start-up fast
    if (DoUpdate || mimeChanged || !QFileInfo::exists(mimeFolder + QStringLiteral("/mime.cache")))
        runIfFound(QStringLiteral("update-mime-database"), {mimeFolder});
    if (DoUpdate || desktopChanged || !QFileInfo::exists(appsFolder + QStringLiteral("/mimeinfo.cache")))
        runIfFound(QStringLiteral("update-desktop-database"), {appsFolder});
#endif
}
