#pragma once

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>

#include "commands/Catalogue.h"
#include "ui/translations/EnglishTranslator.h"

namespace adatta::test {

// The program speaking English for as long as it lives: the windows' and the report's translations as the
// program ships them, and the catalogue's texts from below the windows. Italian again after.
class English {
public:
    English() : m_loaded(ui::InstallEnglishTranslator(*QCoreApplication::instance())) {
        catalogue::SetLanguage(catalogue::Language::English);
    }
    ~English() {
        catalogue::SetLanguage(catalogue::Language::Italian);
        auto* english = QCoreApplication::instance()->findChild<QTranslator*>(QStringLiteral("AdattaEnglish"));
        QCoreApplication::removeTranslator(english);
        delete english;
    }
    English(const English&) = delete;
    English& operator=(const English&) = delete;
    English(English&&) = delete;
    English& operator=(English&&) = delete;

    [[nodiscard]] bool Loaded() const { return m_loaded; }

private:
    bool m_loaded = false;
};

// The Italian words in a text meant to be English: words common in the program's Italian and never
// in its English.
inline QStringList ItalianWords(const QString& text) {
    static const QRegularExpression kWords(
        QStringLiteral(
            "\\b(ingresso|uscita|calcola|guadagno|stabilità|rete|reti|nessun|nessuna|della|delle|del|dei|frequenza|"
            "risposta|progetta|progetto|salva|apri|esporta|importa|senza|con|retroazione|reazione|modulo|fase|"
            "verifica|trasformatori?|carico|sorgente|lineare|stabile|punti|scala|linea|linee|grafico|carta|analisi|"
            "aiuto|esci|nuovo|recenti|trova|prova|impedenza|griglia|rumore|banda|può|oscillare|il|di|per|non|una|"
            "gli|nel|nella|sulla|alla|iniziale|mostra|usa|distinta|scheda|obiettivo|perdita|gradi|parti|valori|"
            "vuoti|scritti|cerchi|schema|aggiornate|realizzabile)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QStringList found;
    for (auto match = kWords.globalMatch(text); match.hasNext();) {
        found << match.next().captured(0);
    }
    return found;
}

}  // namespace adatta::test
