#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>

#include "commands/Catalogue.h"

namespace adatta::test {

// The program speaking English for as long as it lives: the windows' and the report's translations,
// compiled from their source here, and the catalogue's texts from below the windows. Italian again after.
class English {
public:
    English() {
        catalogue::SetLanguage(catalogue::Language::English);
        const QString qm = m_dir.filePath(QStringLiteral("analyses_en.qm"));
        m_loaded = QProcess::execute(QStringLiteral(ADATTA_LRELEASE),
                                     {QStringLiteral("-silent"), QStringLiteral(ADATTA_PENDING_TS),
                                      QStringLiteral("-qm"), qm}) == 0 &&
                   m_translator.load(qm) && QCoreApplication::installTranslator(&m_translator);
    }
    ~English() {
        QCoreApplication::removeTranslator(&m_translator);
        catalogue::SetLanguage(catalogue::Language::Italian);
    }
    English(const English&) = delete;
    English& operator=(const English&) = delete;
    English(English&&) = delete;
    English& operator=(English&&) = delete;

    [[nodiscard]] bool Loaded() const { return m_loaded; }

private:
    QTemporaryDir m_dir;
    QTranslator m_translator;
    bool m_loaded = false;
};

// The Italian words in a text meant to be English: words common in the program's Italian and never
// in its English.
inline QStringList ItalianWords(const QString& text) {
    static const QRegularExpression kWords(
        QStringLiteral("\\b(ingresso|uscita|rete|reti|guadagno|rumore|progetta|progetto|salva|distinta|della|delle|"
                       "dei|linea|linee|nessun|nessuna|calcola|scheda|obiettivo|perdita|gradi|parti|reazione|"
                       "retroazione|stabile|stabilità|valori|vuoti|scritti|cerchi|banda|verifica|schema|"
                       "aggiornate|realizzabile|carico|sorgente|modulo|fase)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QStringList found;
    for (auto match = kWords.globalMatch(text); match.hasNext();) {
        found << match.next().captured(0);
    }
    return found;
}

}  // namespace adatta::test
