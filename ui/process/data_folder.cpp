/*
 * Finds the folder where the mascot keeps its data and makes it the working directory.
 * dataFolderPath picks the path from two environment values and enterFolder creates and enters it.
 * enterDataFolder joins the two and turns either failure into one message for the user.
 */
#include "ui/process/data_folder.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

// Example: xdgDataHome "data" and home "/home/u/" give "/home/u//.local/share/sanpo", which
// cleanPath folds to "/home/u/.local/share/sanpo".
std::optional<QString> dataFolderPath(const QString& xdgDataHome, const QString& home) {
    QString dataHome;
    if (QDir::isAbsolutePath(xdgDataHome)) {
        dataHome = xdgDataHome;
    } else if (QDir::isAbsolutePath(home)) {
        dataHome = home + QStringLiteral("/.local/share");
    } else {
        return std::nullopt;
    }
    return QDir::cleanPath(dataHome + QStringLiteral("/sanpo"));
}

std::optional<QString> enterFolder(const QString& path) {
    const std::filesystem::path folder(QFile::encodeName(path).toStdString());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) {
        // The folder is entered only once it exists, and a failure of either step leaves its
        // message in `error`.
        std::filesystem::current_path(folder, error);
    }
    if (error) {
        return QString::fromLocal8Bit(error.message());
    }
    return std::nullopt;
}

std::optional<QString> enterDataFolder() {
    const auto path =
        dataFolderPath(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"));
    if (!path) {
        return QStringLiteral(
            "sanpo cannot find its data folder: neither XDG_DATA_HOME nor HOME is an absolute "
            "path.");
    }
    if (const auto why = enterFolder(*path)) {
        return QStringLiteral("sanpo cannot use %1 as its data folder: %2.").arg(*path, *why);
    }
    return std::nullopt;
}
