#include "ui/process/autostart.h"

#include "settings/file_ops.h"
#include "settings/own_file.h"
#include "settings/safe_replace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr qint64 kMaxEntryBytes = 64 * 1024;

// Characters that make an Exec argument need quotes.
bool needsQuotes(const QString& arg) {
    for (const QChar c : arg) {
        if (c.isSpace() || QStringLiteral("\"'\\><~|&;$*?#()`").contains(c)) {
            return true;
        }
    }
    return false;
}

// One argument of an Exec line, as a desktop entry's string value writes it.
QString execArgument(const QString& arg) {
    QString quoted = arg;
    if (needsQuotes(arg)) {
        quoted.clear();
        for (const QChar c : arg) {
            if (QStringLiteral("\"`$\\").contains(c)) {
                quoted += u'\\';
            }
            quoted += c;
        }
        quoted = u'"' + quoted + u'"';
    }
    // The value's own escapes come on top of the quoting.
    QString value;
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        case u'%':
            value += QStringLiteral("%%");
            break;
        default:
            value += c;
        }
    }
    return value;
}

// True when `program` can stand in an entry as itself: a file name holds
// no line break or other control character (a tab can be escaped), and the
// entry is UTF-8, so a name that is not (shown with U+FFFD) cannot be named.
bool writable(const QString& program) {
    for (const QChar c : program) {
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F ||
            c == QChar::ReplacementCharacter) {
            return false;
        }
    }
    return true;
}

// The value of `key` in the entry's main group, or a null string.
QString entryValue(const QByteArray& text, const QByteArray& key) {
    bool inMain = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inMain = line == "[Desktop Entry]";
        } else if (inMain && line.startsWith(key)) {
            const QByteArray rest = line.mid(key.size()).trimmed();
            if (rest.startsWith('=')) {
                return QString::fromUtf8(rest.mid(1).trimmed());
            }
        }
    }
    return {};
}

// Undoes a string value's escapes (\s \n \t \r \\).
QString unescapeValue(const QString& value) {
    constexpr QStringView kEscaped = u"sntr";
    constexpr QStringView kMeant = u" \n\t\r";
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        const qsizetype k = kEscaped.indexOf(next);
        out += k >= 0 ? kMeant[k] : next;
    }
    return out;
}

// Whether `program` names a file that can be started, as it stands or
// found on PATH.
bool startable(const QString& program) {
    const QString found =
        program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    const QFileInfo file(found);
    return !found.isEmpty() && file.isFile() && file.isExecutable();
}

// The Exec value of `text` split into arguments as written (quotes and their
// escapes undone, field codes not expanded).
std::optional<QStringList> execArguments(const QByteArray& text) {
    const QString exec = unescapeValue(entryValue(text, "Exec"));
    QStringList args;
    QString arg;
    bool inArg = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size() &&
                QStringLiteral("\"`$\\").contains(exec[i + 1])) {
                arg += exec[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                arg += c;
            }
        } else if (c == u'"') {
            quoted = inArg = true;
        } else if (c == u' ' || c == u'\t') {
            if (inArg) {
                args << arg;
            }
            arg.clear();
            inArg = false;
        } else {
            arg += c;
            inArg = true;
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    if (inArg) {
        args << arg;
    }
    if (args.isEmpty()) {
        return std::nullopt;
    }
    return args;
}

// Field codes: %% is %; the others stand for files and names the desktop
// fills in, none of which this entry asks for.
QString expandFieldCodes(const QString& arg) {
    QString out;
    for (qsizetype i = 0; i < arg.size(); ++i) {
        if (arg[i] != u'%' || i + 1 == arg.size()) {
            out += arg[i];
        } else if (arg[++i] == u'%') {
            out += u'%';
        }
    }
    return out;
}

} // namespace

Autostart::Autostart(QString entryPath, QString program)
    : path_(std::move(entryPath)), program_(std::move(program)) {}

Autostart Autostart::forThisProgram() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString self = QCoreApplication::applicationFilePath();
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("sanpo"));
    const bool found = !onPath.isEmpty() &&
                       QFileInfo(onPath).canonicalFilePath() == QFileInfo(self).canonicalFilePath();
    return {config + QStringLiteral("/autostart/sanpo.desktop"),
            found || !writable(self) ? QStringLiteral("sanpo") : self};
}

std::optional<QStringList> Autostart::commandLine(const QByteArray& text) {
    auto args = execArguments(text);
    if (args) {
        for (QString& a : *args) {
            a = expandFieldCodes(a);
        }
    }
    return args;
}

bool Autostart::enabled() const {
    // Read through a link: the desktop follows one too.
    const auto text = readOwnFile(path_, kMaxEntryBytes, Links::Followed);
    if (!text || entryValue(*text, "Hidden") == u"true" ||
        entryValue(*text, "X-GNOME-Autostart-enabled") == u"false") {
        return false;
    }
    const auto written = execArguments(*text);
    // GLib looks the program up as written, before "%%" becomes "%": such a
    // name is never found there.
    if (!written || written->first().contains(u'%')) {
        return false;
    }
    const QStringList args = *commandLine(*text);
    QString program = args.first();
    if (QFileInfo(program).fileName() == u"env") {
        program.clear();
        for (qsizetype i = 1; i < args.size() && program.isEmpty(); ++i) {
            if (!args[i].contains(u'=') && !args[i].startsWith(u'-')) {
                program = args[i];
            }
        }
    }
    return startable(args.first()) && startable(program);
}

bool Autostart::setEnabled(bool on) {
    if (!on) {
        QFile::remove(path_); // a link is removed, never what it points to
        return enabled();
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    FileOps fs;
    replaceFileSafely(fs, path_, entryText(program_).toUtf8(), {});
    return enabled();
}

QString Autostart::entryText(const QString& program) {
    // A launcher looks the program up before it turns "%%" back into "%"
    // (GLib does): such a path is handed to env, which is found, and is
    // given the path as the desktop expands it.
    const QString exec = program.contains(u'%') ? QStringLiteral("env ") + execArgument(program)
                                                : execArgument(program);
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=sanpo\n"
                          "Name[ja]=さんぽ\n"
                          "Comment=The desktop mascot, back at every login\n"
                          "Comment[ja]=ログインするたびに戻ってくるデスクトップマスコット\n"
                          "Exec=%1 --data-folder\n"
                          "Icon=sanpo\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(exec);
}
