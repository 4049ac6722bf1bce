// The chart windows as the program gets them: from the module file, loaded when first opened. This
// executable links only the input window's library, as the program does.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/AnalysisWindow.h"
#include "ui/AnalysisWindows.h"
#include "ui/Controls.h"
#include "ui/Form1.h"
#include "ui/Form2.h"
#include "ui/InputWindow.h"
#include "ui/Look.h"

namespace adatta::ui {
namespace {

class AnalysisModuleTest : public ::testing::Test {
protected:
    void Open(const QStringList& folders) {
        SetAnalysisModuleSource(AnalysisModule(folders));
        m_window = std::make_unique<InputWindow>(
            m_document, [this](QWidget*, const QString& text) { m_messages.push_back(text.toStdString()); },
            FileDialogs{});
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void Trigger(const char* action) { m_window->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
    static QString ClassOf(const QWidget* window) { return QString::fromLatin1(window->metaObject()->className()); }

    DesignDocument m_document;
    std::vector<std::string> m_messages;
    std::unique_ptr<InputWindow> m_window;
};

TEST_F(AnalysisModuleTest, MissingModuleIsToldAndNoWindowOpens) {
    Open({QStringLiteral("/nonexistent-adatta-folder")});
    Trigger("actionStability");
    EXPECT_EQ(m_window->Analysis("Stability"), nullptr);
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_EQ(m_messages[0],
              "Le finestre di analisi non sono disponibili: manca il file libadatta_analysis.so (cercato in "
              "/nonexistent-adatta-folder).");
}

// One test, since the module stays loaded once it is: it first comes from the second folder asked.
TEST_F(AnalysisModuleTest, WindowsFromTheModuleFollowTheInputWindow) {
    Open({QStringLiteral("/nonexistent-adatta-folder"), QFileInfo(QStringLiteral(ADATTA_ANALYSIS_MODULE)).path()});
    Trigger("actionStability");
    QWidget* stability = m_window->Analysis("Stability");
    ASSERT_NE(stability, nullptr) << (m_messages.empty() ? "" : m_messages[0]);
    EXPECT_EQ(ClassOf(stability), QStringLiteral("adatta::ui::StabilityWindow"));
    auto* figures = stability->findChild<QTableWidget*>(QStringLiteral("Figures"));
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->item(3, 0)->text(), QStringLiteral("1.0533"));  // μ of the defaults
    // The input window's signals reach the module's window: a refused field greys the figures.
    Control<QLineEdit>(m_window->Input(), "Text1")->setText(QStringLiteral("x"));
    EXPECT_FALSE(figures->isEnabled());

    Control<QLineEdit>(m_window->Input(), "Text1")->setText(QStringLiteral("0.06"));
    QTest::mouseClick(Control<QPushButton>(m_window->Input(), "Command1"), Qt::LeftButton);
    ASSERT_NE(m_window->Input().ResultsWindow(), nullptr);
    QTest::mouseClick(Control<QPushButton>(*m_window->Input().ResultsWindow(), "Command1"), Qt::LeftButton);
    Trigger("actionResponse");
    ASSERT_NE(m_window->Analysis("Response"), nullptr) << (m_messages.empty() ? "" : m_messages.back());
    EXPECT_EQ(ClassOf(m_window->Analysis("Response")), QStringLiteral("adatta::ui::ResponseWindow"));
}

}  // namespace
}  // namespace adatta::ui

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    adatta::ui::UseProgramStyle();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
