/*
 * Checks the desktop autostart entry that Autostart writes and reads back. It confirms that the
 * program path survives quoting in Exec, and that desktop-file-validate and gio accept and launch
 * the entry. It also checks that enabled() reports on only for an entry that would really start.
 * The programs are small shell scripts that record their argv in a .ran file beside them, so a
 * launch can be checked from disk. Each test works inside a QTemporaryDir.
 */
#include "ui/process/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// WriteOnly truncates any file already at path; the data is flushed when f closes at the end of
// scope.
void write(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A program at `path` that leaves its arguments in `path` + ".ran" when run.
void makeProgram(const QString& path) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The script prints $0 and each argument on its own line into $0.ran, so the test can compare
    // the exact path the launcher used.
    write(path, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$0.ran\"\n");
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

TEST(AutostartTest, AnyProgramPathComesBackFromTheEntryAsWritten) {
    // The paths cover a bare name, a space, a percent sign, shell and quoting characters, and
    // non-ASCII text.
    for (const QString& program : {
             QStringLiteral("sanpo"),
             QStringLiteral("/opt/my apps/sanpo"),
             QStringLiteral("/opt/50%/sanpo"),
             QStringLiteral("/opt/a\"q\" $HOME `b` \\ \t 日本 %%u/sanpo"),
         }) {
        const QString text = Autostart::entryText(program);
        const auto args = Autostart::commandLine(text.toUtf8());
        ASSERT_TRUE(args) << qPrintable(text);
        // Where launchers would not find the path as written, env starts it.
        EXPECT_EQ(args->first() == u"env", program.contains(u'%')) << qPrintable(text);
        // Whatever wraps it, the last two arguments must be the program exactly as given, then
        // --data-folder.
        EXPECT_EQ(args->mid(args->size() - 2),
                  (QStringList{program, QStringLiteral("--data-folder")}))
            << qPrintable(text);
    }
    EXPECT_TRUE(Autostart::entryText(QStringLiteral("sanpo"))
                    .contains(QStringLiteral("\nExec=sanpo --data-folder\n")));
}

// What the desktop's own tools make of the entry: GLib refuses to load an
// entry whose program it cannot find as written.
TEST(AutostartTest, TheEntryValidatesAndTheDesktopStartsItWhateverThePath) {
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    const QString validate =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (gio.isEmpty() || validate.isEmpty()) {
        // Skipped rather than failed where either tool is missing.
        GTEST_SKIP() << "gio or desktop-file-validate is not installed";
    }
    QTemporaryDir dir;
    for (const QString& folder : {QStringLiteral("plain"), QStringLiteral("50% off"),
                                  QStringLiteral("a \"q\" $x `b` \\ \t 日本")}) {
        const QString program = dir.filePath(folder + QStringLiteral("/sanpo"));
        makeProgram(program);
        // The same entry file is rewritten for each folder, so each check sees only that folder's
        // program.
        const QString entry = dir.filePath(QStringLiteral("sanpo.desktop"));
        Autostart autostart(entry, program);
        ASSERT_TRUE(autostart.setEnabled(true)) << qPrintable(folder);

        QProcess check;
        check.start(validate, {entry});
        ASSERT_TRUE(check.waitForFinished());
        EXPECT_EQ(check.exitCode(), 0)
            << qPrintable(folder) << check.readAllStandardOutput().data();
        QProcess launch;
        launch.start(gio, {QStringLiteral("launch"), entry});
        ASSERT_TRUE(launch.waitForFinished());
        EXPECT_EQ(launch.exitCode(), 0)
            << qPrintable(folder) << launch.readAllStandardError().data();
        QFile ran(program + QStringLiteral(".ran"));
        // gio launch can return before the program has run, so this waits up to 100 × 50 ms = 5
        // seconds for the .ran file.
        for (int i = 0; i < 100 && !ran.exists(); ++i) {
            QThread::msleep(50);
        }
        ASSERT_TRUE(ran.open(QIODevice::ReadOnly)) << qPrintable(folder);
        // The first line is $0, so the launcher must have run the exact path, with --data-folder
        // as the only argument.
        EXPECT_EQ(QString::fromUtf8(ran.readAll()), program + QStringLiteral("\n--data-folder\n"));
    }
}

TEST(AutostartTest, TheTickShowsOnlyAnEntryThatWillStart) {
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("bin/sanpo"));
    makeProgram(program);
    const QString path = dir.filePath(QStringLiteral("autostart/sanpo.desktop"));
    Autostart a(path, program);
    EXPECT_FALSE(a.enabled());
    // The autostart folder does not exist yet, so turning it on has to make it.
    EXPECT_TRUE(a.setEnabled(true)) << "the folder is made";
    EXPECT_TRUE(a.enabled());

    const QByteArray exec = "Exec=" + program.toUtf8() + "\n";
    // Switched off by hand, the desktop's way.
    write(path, "[Desktop Entry]\nType=Application\n" + exec + "Hidden = true\n");
    EXPECT_FALSE(a.enabled());
    write(path, "[Desktop Entry]\n" + exec + "[Other]\nHidden=true\n");
    EXPECT_TRUE(a.enabled()) << "only the entry's own group counts";
    // A program that is gone, or one GLib looks up with its "%%" unexpanded.
    write(path, "[Desktop Entry]\nExec=" + dir.filePath(QStringLiteral("gone")).toUtf8() + "\n");
    EXPECT_FALSE(a.enabled());
    write(path, "[Desktop Entry]\nExec=/opt/50%%/sanpo\n");
    EXPECT_FALSE(a.enabled());
    write(path, "[Desktop Entry]\nExec=\"" + program.toUtf8() + "\n");
    EXPECT_FALSE(a.enabled()) << "a quote that never closes";

    // The result is false after turning it off, as it is when writing fails below, and the file is
    // removed.
    EXPECT_FALSE(a.setEnabled(false));
    EXPECT_FALSE(QFile::exists(path));

    // A file where the folder should be: nothing written, shown as off.
    write(dir.filePath(QStringLiteral("blocked")), "x");
    Autostart blocked(dir.filePath(QStringLiteral("blocked/sanpo.desktop")), program);
    // blocked is a plain file, so no folder can be made under it and setEnabled reports false.
    EXPECT_FALSE(blocked.setEnabled(true));
}

TEST(AutostartTest, TurningItOnReplacesALinkAndNeverWritesThroughIt) {
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("sanpo"));
    makeProgram(program);
    const QString other = dir.filePath(QStringLiteral("dotfiles-entry"));
    write(other, "someone's own entry");
    const QString path = dir.filePath(QStringLiteral("sanpo.desktop"));
    // The entry path starts as a symbolic link to another file.
    ASSERT_TRUE(QFile::link(other, path));
    // Turning it on must replace the link itself; the target keeping its text shows nothing was
    // written through it.
    EXPECT_TRUE(Autostart(path, program).setEnabled(true));
    QFile kept(other);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "someone's own entry");
}

} // namespace
