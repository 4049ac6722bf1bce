#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "commands/Commands.h"
#include "commands/DesignDocument.h"
#include "commands/MemoryViews.h"

namespace adatta::testing {

// A program just started: a zero record and the input window with its initial values.
class CommandsTest : public ::testing::Test {
protected:
    void Match() { MatchCommand(m_document, m_input); }

    // The results window, which must be open.
    MemoryResultsView& Results() {
        MemoryResultsView* results = m_input.ResultsWindow();
        if (results == nullptr) {
            throw std::logic_error("the results window is not open");
        }
        return *results;
    }

    void Design() { DesignCommand(m_document, Results()); }

    void UseFeedback(const std::string& rf) {
        m_input.SelectOption("Option1");
        m_input.SetFieldText("Text11", rf);
    }

    [[nodiscard]] const std::vector<std::string>& Messages() const { return m_input.Messages(); }

    // Every caption and visibility the design command may change, to show that a press changed none.
    // Without the residues, it compares presses that may round the zero imaginary parts differently.
    [[nodiscard]] std::vector<std::string> ResultsSnapshot(bool withResidues = true) {
        std::vector<std::string> snapshot;
        for (const ValueBox& box : kValueBoxes) {
            const bool residue = box.label == "Label11" || box.label == "Label25";
            snapshot.push_back(std::string(box.label) + "=" +
                               (residue && !withResidues ? std::string("residue") : Results().Caption(box.label)) +
                               (Results().IsVisible(box.label) ? " shown" : " hidden"));
        }
        for (const char* label : {"Label32", "Label34", "Label21", "Label27"}) {
            snapshot.push_back(std::string(label) + (Results().IsVisible(label) ? " shown" : " hidden"));
        }
        return snapshot;
    }

    DesignDocument m_document;
    MemoryInputView m_input;
};

// Texts that both windows show to the user, written out here rather than taken from the code.
inline std::string InvalidMessage(const std::string& subject) {
    return "Errore di inserimento dati per " + subject +
           ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
           "esponenziale. Ad es: 1.23 , 1E-5 , 5E3";
}

inline const std::string kNoConvergence =
    "Con questi valori non esiste adattamento coniugato in ingresso e in uscita, prova a scegliere una "
    "delle opzioni: Rf ; Rf-Lf ; Rf-Cf.Prova ad assegnare un valore a Rf es: Rf = 5 kohm. Oppure: Rf = 5 "
    "kohm e Lf = 10 uH. I risultati non sono affidabili e il programma viene bloccato";
inline const std::string kNegativeMatch =
    "ReZi o ReZo risultano negativi! Prova ad assegnare un valore ad Yf es: Rf = 5 kohm ";
inline const std::string kNegativeDesign =
    "ReZi o ReZo risultano negativi! Prova ad assegnare un valore ad Yf es: Rf = 5 kohm  ";
inline const std::string kNoFeedback = "Yf non esiste! E' un circuito aperto!";
inline const std::string kMatchNotValid = "L'ultimo adattamento non è valido: correggi i dati e ripeti l'adattamento.";

}  // namespace adatta::testing
