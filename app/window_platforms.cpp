#include "window_platforms.h"

#include <unistd.h>

#include <cstdio>
#include <set>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "station_options.h"

namespace le::app {

namespace {

QString env(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// The program's own folder.
QString programFolder() {
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    return QFileInfo(QString::fromLocal8Bit(self, static_cast<qsizetype>(n))).absolutePath();
}

// The folders the toolkit looks for its window platforms in: the one named
// by -platformpluginpath or QT_QPA_PLATFORM_PLUGIN_PATH, then "platforms" in
// each plugin folder (QT_PLUGIN_PATH, the installation's, the program's).
QStringList platformFolders(int argc, char** argv) {
    QStringList out;
    if (auto named = ToolkitOptionValue(argc, argv, "platformpluginpath"))
        out << QString::fromLocal8Bit(named->c_str());
    else if (const QString p = env("QT_QPA_PLATFORM_PLUGIN_PATH"); !p.isEmpty())
        out << p;
    QStringList roots = env("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    roots << QLibraryInfo::path(QLibraryInfo::PluginsPath) << programFolder();
    for (const QString& root : roots)
        if (!root.isEmpty()) out << root + QStringLiteral("/platforms");
    return out;
}

// The names of the window platforms found (in small letters: the toolkit
// takes them so), from the plugins' own descriptions; no plugin is loaded.
std::set<std::string> availablePlatforms(int argc, char** argv) {
    std::set<std::string> names;
    for (const QString& folder : platformFolders(argc, argv)) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QString path = dir.absoluteFilePath(file);
            if (!QLibrary::isLibrary(path)) continue;
            const QJsonObject meta = QPluginLoader(path).metaData();
            if (!meta.value(QStringLiteral("IID")).toString().contains(QStringLiteral("QPlatformIntegrationFactory")))
                continue;
            const QJsonArray keys =
                meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
            for (const auto& key : keys) names.insert(key.toString().toLower().toStdString());
        }
    }
    return names;
}

QtMessageHandler earlierHandler = nullptr;

// A fatal failure of the toolkit's start ends the program here, said.
void sayToolkitFailure(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (earlierHandler)
            earlierHandler(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
        return;
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fprintf(stderr,
                 "le-station: the window toolkit could not start (see above): check DISPLAY, -platform or "
                 "QT_QPA_PLATFORM\n");
    std::fflush(stderr);
    ::_exit(1);
}

}  // namespace

std::string UnknownPlatform(int argc, char** argv) {
    const QString asked = QString::fromLocal8Bit(NamedPlatform(argc, argv).c_str());
    QStringList wanted;
    for (const QString& one : asked.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = one.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
        if (!name.isEmpty()) wanted << name;
    }
    if (wanted.isEmpty()) return {};
    const std::set<std::string> there = availablePlatforms(argc, argv);
    // Nothing found: the toolkit may know better where its plugins lie.
    if (there.empty()) return {};
    for (const QString& name : wanted)
        if (there.count(name.toStdString()) != 0) return {};
    std::string list;
    for (const std::string& name : there) list += (list.empty() ? "" : ", ") + name;
    return "no window platform \"" + asked.toStdString() +
           "\" in this installation (asked for by -platform or QT_QPA_PLATFORM); it has " + list;
}

ToolkitStartGuard::ToolkitStartGuard() { earlierHandler = qInstallMessageHandler(sayToolkitFailure); }

ToolkitStartGuard::~ToolkitStartGuard() { qInstallMessageHandler(earlierHandler); }

}  // namespace le::app
