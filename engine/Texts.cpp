/*
 * Holds the engine's own messages as a fixed list of Italian texts paired with their English
 * forms, and answers lookups through one table built from that list. Callers pass the Italian text
 * itself, as a literal or a named constant, to Tr for a plain message or to Fill for a pattern
 * with %1, and both go to the same table. Entries hands out the raw list, which stays in static
 * storage for the program's life.
 */
#include "engine/Texts.h"

#include <array>

#include "engine/LowNoiseDesign.h"

namespace adatta::rf::text {
namespace {

using catalogue::Entry;

// Each entry's key is its first, Italian text, and a caller's text must equal it character for
// character, so editing a literal here or where it is used means editing both; Topology.cpp's
// kNotPositive, for one, repeats the first entry word for word. The low-noise refusals take their
// keys from the constants of LowNoiseDesign.h, so those keys cannot drift from their users. The
// array's size is deduced from the list, so adding an entry needs no other change here.
constexpr std::array kEntries{
    // Why a matching network cannot be designed.
    Entry{"La resistenza di terminazione e la frequenza della rete devono essere positive.",
          "The termination resistance and the network's frequency must be positive."},
    Entry{"Nessuna rete passiva presenta al transistor questa ammettenza: la sua parte reale non è positiva.",
          "No passive network presents this admittance to the transistor: its real part is not positive."},
    Entry{"Errore di calcolo nel progetto della rete: questi valori non danno una rete valida.",
          "Calculation error in the network design: these values do not give a valid network."},
    Entry{"L'impedenza degli stub e il loro fattore di velocità devono essere positivi.",
          "The stubs' impedance and their velocity factor must be positive."},
    Entry{"L'impedenza degli stub e i fattori di velocità devono essere positivi.",
          "The stubs' impedance and the velocity factors must be positive."},
    Entry{"Nessuna lunghezza della linea porta allo stub la conduttanza della terminazione: la sua resistenza è "
          "troppo lontana da Zos.",
          "No line length brings the termination's conductance to the stub: its resistance is too far from Zos."},
    Entry{"Nessuna rete a L passa-basso (induttanza in serie, condensatore in parallelo) presenta questa ammettenza "
          "da questa terminazione.",
          "No low-pass L network (series inductor, shunt capacitor) presents this admittance from this "
          "termination."},
    Entry{"Nessuna rete a L passa-alto (condensatore in serie, induttanza in parallelo) presenta questa ammettenza "
          "da questa terminazione.",
          "No high-pass L network (series capacitor, shunt inductor) presents this admittance from this "
          "termination."},
    Entry{"Il Q caricato della rete deve essere maggiore di zero.",
          "The network's loaded Q must be greater than zero."},
    Entry{"La rete a pi greco richiede un Q caricato di almeno %1.", "The Pi network needs a loaded Q of at least %1."},
    Entry{"La rete a T richiede un Q caricato di almeno %1.", "The T network needs a loaded Q of at least %1."},
    // The low-noise design's refusals.
    Entry{kTargetBelowMinimum,
          "The requested noise figure is below NFmin of the transistor with its feedback: no Γs gives it."},
    Entry{kNoOptimum,
          "With Rn = 0 the noise figure equals NFmin for every Γs: there is no Γopt and there are no noise circles."},
    Entry{kNoNoiseParameters,
          "The noise data do not give NFmin, Γopt and Rn of the transistor with its feedback: they do not describe a "
          "real device."},
    Entry{kSourceOutside, "Γs must lie inside the Smith chart (|Γs| < 1)."},
    Entry{"Progetto non accettato: può oscillare all'ingresso e all'uscita (|Γin| e |Γout| > 0.95).",
          "Design not accepted: it may oscillate at the input and at the output (|Γin| and |Γout| > 0.95)."},
    Entry{"Progetto non accettato: può oscillare all'ingresso (|Γin| > 0.95).",
          "Design not accepted: it may oscillate at the input (|Γin| > 0.95)."},
    Entry{"Progetto non accettato: può oscillare all'uscita (|Γout| > 0.95).",
          "Design not accepted: it may oscillate at the output (|Γout| > 0.95)."},
    Entry{"Nessun Γs sul cerchio della cifra di rumore richiesta è accettabile. %1",
          "No Γs on the circle of the requested noise figure is acceptable. %1"},
    // Microstrip warnings.
    Entry{"Impedenza non realizzabile su questa scheda: nessuna larghezza tra 0.01 e 100 volte lo spessore del "
          "substrato la dà.",
          "Impedance not realisable on this board: no width between 0.01 and 100 times the substrate thickness "
          "gives it."},
    Entry{"W/h fuori dal campo di validità delle formule statiche (da 0.01 a 100).",
          "W/h outside the validity range of the static formulas (0.01 to 100)."},
    Entry{"Fuori dal campo di validità della dispersione (W/h da 0.1 a 100, er fino a 20, h/lambda0 fino a 0.13).",
          "Outside the validity range of the dispersion formulas (W/h 0.1 to 100, er up to 20, h/lambda0 up to "
          "0.13)."},
    Entry{"Pista più stretta di 0.1 mm: troppo sottile per essere incisa.",
          "Track narrower than 0.1 mm: too thin to be etched."},
    Entry{"Pista più larga di un quarto della lunghezza d'onda guidata: non si comporta più da linea.",
          "Track wider than a quarter of the guided wavelength: it no longer behaves as a line."},
    // The lines' titles; %1 is the line's number at its port.
    Entry{"Stub d'ingresso", "Input stub"},
    Entry{"Stub d'uscita", "Output stub"},
    Entry{"Stub aperto d'ingresso", "Input open stub"},
    Entry{"Stub aperto d'uscita", "Output open stub"},
    Entry{"Stub caricato d'ingresso", "Input loaded stub"},
    Entry{"Stub caricato d'uscita", "Output loaded stub"},
    Entry{"Trasformatore d'ingresso", "Input transformer"},
    Entry{"Trasformatore d'uscita", "Output transformer"},
    Entry{"Linea d'ingresso", "Input line"},
    Entry{"Linea d'uscita", "Output line"},
};

// One table for the whole engine, built from kEntries on the first lookup rather than at load, so
// no lookup depends on the order in which static objects of different files are initialised; the
// language also makes this first build happen once even when several threads call in together.
const catalogue::Table& Engine() {
    static const catalogue::Table table(kEntries);
    return table;
}

}  // namespace

// Tr and Fill only forward to the shared table, so every text of the engine is resolved in one
// place.
std::string_view Tr(std::string_view italian) { return Engine().Tr(italian); }

// The table's patterns mark a value's place with %1, as in the Pi and T refusals of a too-low
// loaded Q, which QText's figure fills.
std::string Fill(std::string_view italianPattern, std::initializer_list<std::string_view> values) {
    return Engine().Fill(italianPattern, values);
}

// The span views kEntries itself, which has static storage, so it stays valid however long a
// caller keeps it.
std::span<const catalogue::Entry> Entries() { return kEntries; }

}  // namespace adatta::rf::text
