#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ui/Translation.h"

namespace {

// Qt's standard buttons read in Italian once the language is chosen, whatever the environment's locale.
TEST(Language, StandardButtonsSpeakItalian) {
    ASSERT_TRUE(adatta::ui::UseLanguage(*QCoreApplication::instance(), adatta::catalogue::Language::Italian));
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Apri"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salva"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Salva come"));
}

TEST(Language, UnknownLanguageIsRefused) {
    EXPECT_FALSE(adatta::ui::UseQtLanguage(*QCoreApplication::instance(), QStringLiteral("xx")));
}

}  // namespace

int main(int argc, char** argv) {
    // Also when the tests are listed at build time, where no display may exist.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("LANG", "C");
    qputenv("LC_ALL", "C");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
