#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The desktop's autostart entry that starts the mascot at login, with its
// data in the user's data folder. Whether it is on is always read from the
// file, and only an entry the desktop can really start counts as on: one
// removed or disabled by hand, or one whose program is gone, shows as off.
class Autostart {
public:
    // `entryPath`: the entry's file. `program`: what its Exec line starts.
    Autostart(QString entryPath, QString program);

    // The entry in $XDG_CONFIG_HOME/autostart, starting this very binary
    // (by name when it is the one found on PATH, or when its path cannot
    // be written in an entry).
    [[nodiscard]] static Autostart forThisProgram();

    // Returns whether the entry exists, is not disabled and names a
    // program that can be started.
    [[nodiscard]] bool enabled() const;

    // Writes or removes the entry. Returns enabled() afterwards: a failure
    // leaves the state the file shows.
    bool setEnabled(bool on);

    // Returns the text of an entry that starts `program` with its data
    // folder, as every desktop reads it.
    [[nodiscard]] static QString entryText(const QString& program);

    // Returns the command line a desktop runs for the entry `text`: its
    // Exec value unescaped and split into arguments, field codes expanded
    // (%% is %, the others take nothing here). Nothing when there is no
    // Exec line or it cannot be read.
    [[nodiscard]] static std::optional<QStringList> commandLine(const QByteArray& text);

    [[nodiscard]] const QString& path() const { return path_; }

private:
    QString path_;
    QString program_;
};
