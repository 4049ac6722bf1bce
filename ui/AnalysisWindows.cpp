/*
 * Lists the Analisi menu and makes its windows. A row either carries a factory of the program
 * itself or names an exported function, which the module source set at start resolves.
 * AnalysisModule looks through its folders in order, loads the first file found once with all
 * symbols resolved, and keeps it. LinkedAnalysisModule looks the name up in the running program
 * with dlsym. Every failure returns null, with a translated reason in `error`.
 */
#include "ui/AnalysisWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <utility>

#include "ui/MicrostripWindow.h"

namespace adatta::ui {
namespace {

// The row order is the menu order. Only the microstrip row has a factory of the program; only the
// response row needs a design.
const std::array kEntries{
    AnalysisEntry{"Stability", QT_TRANSLATE_NOOP("AnalysisMenu", "&Stabilità e guadagno"), Qt::Key_F5, false, nullptr,
                  "adatta_stability_window"},
    AnalysisEntry{"Response", QT_TRANSLATE_NOOP("AnalysisMenu", "&Risposta in frequenza"), Qt::Key_F6, true, nullptr,
                  "adatta_response_window"},
    AnalysisEntry{"Microstrip", QT_TRANSLATE_NOOP("AnalysisMenu", "Realizzazione in &microstriscia"), Qt::Key_F7, false,
                  &MakeMicrostripWindow, nullptr},
    AnalysisEntry{"Networks", QT_TRANSLATE_NOOP("AnalysisMenu", "Reti di &adattamento"), Qt::Key_F8, false, nullptr,
                  "adatta_networks_window"},
    AnalysisEntry{"Noise", QT_TRANSLATE_NOOP("AnalysisMenu", "Progetto a basso &rumore"), Qt::Key_F9, false, nullptr,
                  "adatta_noise_window"},
};

// A function-local static exists on first use. It stays empty until SetAnalysisModuleSource is
// called, and MakeAnalysisWindow then reports that the windows are unavailable.
AnalysisModuleSource& Source() {
    static AnalysisModuleSource source;
    return source;
}

}  // namespace

std::span<const AnalysisEntry> AnalysisEntries() { return kEntries; }

const AnalysisEntry* FindAnalysisEntry(std::string_view name) {
    const auto* const it =
        std::find_if(kEntries.begin(), kEntries.end(), [name](const AnalysisEntry& e) { return e.name == name; });
    // An unknown name gives null; with duplicate names the first row wins.
    return it == kEntries.end() ? nullptr : &*it;
}

void SetAnalysisModuleSource(AnalysisModuleSource source) { Source() = std::move(source); }

AnalysisWindow* MakeAnalysisWindow(const AnalysisEntry& entry, const AnalysisContext& context, QString& error) {
    AnalysisFactory make = entry.make;
    if (make == nullptr) {
        if (!Source()) {
            error = QCoreApplication::translate("AnalysisMenu", "Le finestre di analisi non sono disponibili.");
            return nullptr;
        }
        // The source is asked on every call; any failure has already written its reason into
        // `error`.
        make = Source()(entry.moduleMaker, error);
        if (make == nullptr) {
            return nullptr;
        }
    }
    return make(context);
}

AnalysisModuleSource AnalysisModule(QStringList folders) {
    // The folders are moved into the closure, so the returned function keeps its own copy.
    return [folders = std::move(folders)](const char* function, QString& error) -> AnalysisFactory {
        // Loaded once and never unloaded: its windows and their code live until the program ends. Owned by
        // the application; destroying a QLibrary does not unload it.
        static QLibrary* loaded = nullptr;
        // The static belongs to the lambda's one closure type, so every source AnalysisModule
        // returns shares it. Once one load succeeds, the folders of later sources are never
        // searched.
        if (loaded == nullptr) {
            QString path;
            for (const QString& folder : folders) {
                const QString candidate = QDir(folder).filePath(QString::fromLatin1(kAnalysisModuleName));
                // The first folder that holds the file wins, and later folders are not checked.
                if (QFileInfo::exists(candidate)) {
                    path = candidate;
                    break;
                }
            }
            // With an empty folder list the message names no folder.
            if (path.isEmpty()) {
                error = QCoreApplication::translate(
                            "AnalysisMenu",
                            "Le finestre di analisi non sono disponibili: manca il file %1 (cercato in %2).")
                            .arg(QString::fromLatin1(kAnalysisModuleName), folders.join(QStringLiteral(", ")));
                return nullptr;
            }
            auto* library = new QLibrary(path, QCoreApplication::instance());
            // A symbol the program does not hold is told now, not met as a crash when a window first calls it.
            library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
            // On failure the library is deleted and `loaded` stays null, so the next call searches
            // and loads again.
            if (!library->load()) {
                error = QCoreApplication::translate("AnalysisMenu", "Le finestre di analisi non sono disponibili: %1")
                            .arg(library->errorString());
                delete library;
                return nullptr;
            }
            loaded = library;
        }
        const auto make = reinterpret_cast<AnalysisFactory>(loaded->resolve(function));
        // A missing function leaves the library loaded; only this lookup fails.
        if (make == nullptr) {
            error = QCoreApplication::translate("AnalysisMenu", "Le finestre di analisi non sono disponibili: %1")
                        .arg(loaded->errorString());
        }
        return make;
    };
}

AnalysisModuleSource LinkedAnalysisModule() {
    return [](const char* function, QString& error) -> AnalysisFactory {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): a function found by its name
        const auto make = reinterpret_cast<AnalysisFactory>(::dlsym(RTLD_DEFAULT, function));
        if (make == nullptr) {
            error =
                QCoreApplication::translate("AnalysisMenu", "Le finestre di analisi non sono disponibili: manca %1.")
                    .arg(QString::fromLatin1(function));
        }
        return make;
    };
}

}  // namespace adatta::ui
