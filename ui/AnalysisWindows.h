#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <span>

#include "commands/DesignDocument.h"
#include "ui/MessageService.h"

namespace adatta::ui {

class AnalysisWindow;
class Form1;

// What a window of the Analisi menu is made with: the document it follows, where its messages go, and the
// input window's fields, for a window of what is typed rather than of a design (null where there are none).
struct AnalysisContext {
    DesignDocument& document;
    const MessageService& messages;
    Form1* input = nullptr;
};

// Makes a window of the Analisi menu.
using AnalysisFactory = AnalysisWindow* (*)(const AnalysisContext& context);

// One window of the Analisi menu. The windows that draw charts live in a module of their own, loaded when
// one of them is first opened, so that the program starts without Qt Charts and its libraries; their row
// names the function of the module that makes them (ADATTA_MODULE_WINDOW).
struct AnalysisEntry {
    const char* name;         // the window's object name is name + "Window", its menu action's "action" + name
    const char* title;        // the menu's text, translated in the "AnalysisMenu" context
    int key;                  // the shortcut, a Qt::Key
    bool needsDesign;         // offered only with a completed design of the inputs as they stand
    AnalysisFactory make;     // a window of the program itself, or
    const char* moduleMaker;  // the module's function that makes it
};

// The Analisi menu, in its order.
[[nodiscard]] std::span<const AnalysisEntry> AnalysisEntries();
[[nodiscard]] const AnalysisEntry* FindAnalysisEntry(std::string_view name);

// Gives a function of the chart module by its name, or null with the reason in `error`.
using AnalysisModuleSource = std::function<AnalysisFactory(const char* function, QString& error)>;

// Set once at start: the program loads the module, the tests link the windows in.
void SetAnalysisModuleSource(AnalysisModuleSource source);

// The entry's window, from the module when it lives there; null with the reason in `error`.
[[nodiscard]] AnalysisWindow* MakeAnalysisWindow(const AnalysisEntry& entry, const AnalysisContext& context,
                                                 QString& error);

// The module from the first of the folders that holds it; loaded on first use, then kept.
[[nodiscard]] AnalysisModuleSource AnalysisModule(QStringList folders);
// The module's functions linked into the running program itself, which exports them.
[[nodiscard]] AnalysisModuleSource LinkedAnalysisModule();

// The module's file name.
inline constexpr const char* kAnalysisModuleName = "libadatta_analysis.so";

}  // namespace adatta::ui

// Defines, in a window's own file of the chart module, the function its row of the menu names.
#define ADATTA_MODULE_WINDOW(function, Window)                                                                  \
    extern "C" Q_DECL_EXPORT adatta::ui::AnalysisWindow* function(const adatta::ui::AnalysisContext& context) { \
        return new Window(context);                                                                             \
    }
