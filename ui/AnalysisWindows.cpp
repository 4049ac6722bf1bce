#include "ui/AnalysisWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <utility>

namespace adatta::ui {
namespace {

AnalysisWindowsSource& Source() {
    static AnalysisWindowsSource source;
    return source;
}

}  // namespace

void SetAnalysisWindowsSource(AnalysisWindowsSource source) { Source() = std::move(source); }

const AnalysisWindows* GetAnalysisWindows(QString& error) {
    if (!Source()) {
        error = QStringLiteral("Le finestre di analisi non sono disponibili.");
        return nullptr;
    }
    return Source()(error);
}

AnalysisWindowsSource AnalysisModule(QStringList folders) {
    return [folders = std::move(folders)](QString& error) -> const AnalysisWindows* {
        // Loaded once and never unloaded: its windows and their code live until the program ends.
        static const AnalysisWindows* loaded = nullptr;
        if (loaded != nullptr) {
            return loaded;
        }
        QString path;
        for (const QString& folder : folders) {
            const QString candidate = QDir(folder).filePath(QString::fromLatin1(kAnalysisModuleName));
            if (QFileInfo::exists(candidate)) {
                path = candidate;
                break;
            }
        }
        if (path.isEmpty()) {
            error = QStringLiteral("Le finestre di analisi non sono disponibili: manca il file %1 (cercato in %2).")
                        .arg(QString::fromLatin1(kAnalysisModuleName), folders.join(QStringLiteral(", ")));
            return nullptr;
        }
        // Owned by the application; destroying a QLibrary does not unload it, so the module stays.
        auto* library = new QLibrary(path, QCoreApplication::instance());
        using Entry = const AnalysisWindows* (*)();
        const auto entry = reinterpret_cast<Entry>(library->resolve(kAnalysisModuleEntry));
        if (entry == nullptr) {
            error = QStringLiteral("Le finestre di analisi non sono disponibili: %1").arg(library->errorString());
            delete library;
            return nullptr;
        }
        loaded = entry();
        return loaded;
    };
}

}  // namespace adatta::ui
