/*
 * Marks the engine's fixed Italian texts for translation and looks them up at run time. The kTexts
 * array is never read. Its QT_TRANSLATE_NOOP entries only let Qt's translation tools collect each
 * string under the "EngineTexts" context. Translated looks a text up under that same context, and
 * both LineCaption and EngineText go through it, so the two contexts must stay equal. A text with
 * no loaded translation comes back as it was passed.
 */
#include "ui/report/EngineTexts.h"

#include <QCoreApplication>

#include <string>

namespace adatta::report {
namespace {

// The texts as the engine writes them, for the translators' tools to find; the engine is free of Qt.
[[maybe_unused]] const char* const kTexts[] = {
    QT_TRANSLATE_NOOP("EngineTexts", "Stub d'ingresso"),
    QT_TRANSLATE_NOOP("EngineTexts", "Stub d'uscita"),
    QT_TRANSLATE_NOOP("EngineTexts", "Stub aperto d'ingresso"),
    QT_TRANSLATE_NOOP("EngineTexts", "Stub aperto d'uscita"),
    QT_TRANSLATE_NOOP("EngineTexts", "Stub caricato d'ingresso"),
    QT_TRANSLATE_NOOP("EngineTexts", "Stub caricato d'uscita"),
    QT_TRANSLATE_NOOP("EngineTexts", "Trasformatore d'ingresso"),
    QT_TRANSLATE_NOOP("EngineTexts", "Trasformatore d'uscita"),
    QT_TRANSLATE_NOOP("EngineTexts", "Linea d'ingresso"),
    QT_TRANSLATE_NOOP("EngineTexts", "Linea d'uscita"),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "Impedenza non realizzabile su questa scheda: nessuna larghezza tra 0.01 e 100 volte lo "
                      "spessore del substrato la dà."),
    QT_TRANSLATE_NOOP("EngineTexts", "W/h fuori dal campo di validità delle formule statiche (da 0.01 a 100)."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "Fuori dal campo di validità della dispersione (W/h da 0.1 a 100, er fino a 20, h/lambda0 "
                      "fino a 0.13)."),
    QT_TRANSLATE_NOOP("EngineTexts", "Pista più stretta di 0.1 mm: troppo sottile per essere incisa."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "Pista più larga di un quarto della lunghezza d'onda guidata: non si comporta più da linea."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "La cifra di rumore richiesta è inferiore a NFmin del transistor con la reazione: nessun Γs "
                      "la dà."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "Con Rn = 0 la cifra di rumore vale NFmin per ogni Γs: Γopt non esiste e non ci sono cerchi "
                      "di rumore."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "I dati di rumore non danno NFmin, Γopt e Rn del transistor con la reazione: non descrivono "
                      "un dispositivo reale."),
    QT_TRANSLATE_NOOP("EngineTexts", "Γs deve stare dentro la carta di Smith (|Γs| < 1)."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "Progetto non accettato: può oscillare all'ingresso e all'uscita (|Γin| e |Γout| > 0.95)."),
    QT_TRANSLATE_NOOP("EngineTexts", "Progetto non accettato: può oscillare all'ingresso (|Γin| > 0.95)."),
    QT_TRANSLATE_NOOP("EngineTexts", "Progetto non accettato: può oscillare all'uscita (|Γout| > 0.95)."),
    QT_TRANSLATE_NOOP("EngineTexts", "Nessun Γs sul cerchio della cifra di rumore richiesta è accettabile. "),
};

// QCoreApplication::translate needs a NUL-terminated char pointer, and a string_view need not end
// in one, so the text is copied into a std::string first.
QString Translated(std::string_view text) {
    return QCoreApplication::translate("EngineTexts", std::string(text).c_str());
}

}  // namespace

// Looks the title up with ordinal 0, so one catalogue entry serves every ordinal of a kind of
// line. The number is added afterwards: ordinal 0 adds nothing, ordinal 1 adds " 2", ordinal 2
// adds " 3".
QString LineCaption(const rf::LinePlace& place) {
    rf::LinePlace first = place;
    first.ordinal = 0;
    QString caption = Translated(rf::LineTitle(first));
    if (place.ordinal > 0) {
        caption += QLatin1Char(' ') + QString::number(place.ordinal + 1);
    }
    return caption;
}

QString EngineText(std::string_view italian) {
    // The one verdict made of two: why no Γs on the circle will do, then where it could oscillate.
    constexpr std::string_view kNoneOnCircle = "Nessun Γs sul cerchio della cifra di rumore richiesta è accettabile. ";
    // The size test needs text after the prefix. The prefix on its own, which kTexts lists with
    // its trailing space, falls through and is translated whole. Otherwise there are two lookups,
    // the prefix and the rest, joined in that order. Example: the prefix followed by "Progetto non
    // accettato: può oscillare all'ingresso (|Γin| > 0.95)." becomes the translated prefix plus
    // that verdict's translation.
    if (italian.starts_with(kNoneOnCircle) && italian.size() > kNoneOnCircle.size()) {
        return Translated(kNoneOnCircle) + Translated(italian.substr(kNoneOnCircle.size()));
    }
    return Translated(italian);
}

}  // namespace adatta::report
