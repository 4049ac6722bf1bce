/*
 * Holds the Italian and English pairs for every message and comment line the files layer writes,
 * and looks texts up by their Italian wording. kEntries is a compile-time array; Files wraps it
 * once in a catalogue::Table, and Tr and Fill both go through that one table. A caller must
 * therefore pass the Italian text exactly as an entry holds it, byte for byte. Patterns mark
 * values as %1, %2 and so on, in the order the callers pass them, as Invalid in io/Touchstone.cpp
 * does with a line number and a detail. Entries hands out the raw array without going through the
 * table.
 */
#include "io/Texts.h"

#include <array>

namespace adatta::io::text {
namespace {

using catalogue::Entry;

// Each Entry pairs an Italian key with its English text, and both texts of a pair carry the same
// numbered markers, so a value lands in the matching place in either language: "riga %1: %2" and
// "line %1: %2". Keys are whole texts, down to single words such as "e", so a lookup matches a
// full text and never a part of one. Messages come in two layers: a frame entry takes, in its last
// marker, a detail already looked up from another entry. Details therefore start in lower case
// with no closing full stop, which the frame supplies. The netlist comment keys spell "e'" where
// other keys write "è", and callers must pass them that way.
constexpr std::array kEntries{
    // A Touchstone file that cannot be read: the frame, then each detail.
    Entry{"File Touchstone non valido: %1.", "Invalid Touchstone file: %1."},
    Entry{"File Touchstone non valido, riga %1: %2.", "Invalid Touchstone file, line %1: %2."},
    Entry{"Il file Touchstone descrive %1 porta: Adatta legge solo file a 2 porte (.s2p).",
          "The Touchstone file describes %1 port: Adatta reads only 2-port files (.s2p)."},
    Entry{"Il file Touchstone descrive %1 porte: Adatta legge solo file a 2 porte (.s2p).",
          "The Touchstone file describes %1 ports: Adatta reads only 2-port files (.s2p)."},
    Entry{"parola chiave senza \"]\": %1", "keyword without \"]\": %1"},
    Entry{"[Reference] richiede un valore per ciascuna delle 2 porte",
          "[Reference] needs one value for each of the 2 ports"},
    Entry{"[Reference] richiede un valore per ciascuna delle 2 porte, trovato %1 in più",
          "[Reference] needs one value for each of the 2 ports, found %1 as well"},
    Entry{"la parola chiave [%1] vale solo dopo [Version] 2.0", "the keyword [%1] is valid only after [Version] 2.0"},
    Entry{"i parametri in modo misto ([Mixed-Mode Order]) non sono supportati",
          "mixed-mode parameters ([Mixed-Mode Order]) are not supported"},
    Entry{"[Version] deve essere la prima riga del file", "[Version] must be the first line of the file"},
    Entry{"versione %1 non supportata (Adatta legge le versioni 1 e 2)",
          "version %1 not supported (Adatta reads versions 1 and 2)"},
    Entry{"%1 vuole un numero intero positivo", "%1 needs a positive whole number"},
    Entry{"[Two-Port Data Order] vuole 12_21 o 21_12", "[Two-Port Data Order] needs 12_21 or 21_12"},
    Entry{"[Matrix Format] vuole Full, Lower o Upper", "[Matrix Format] needs Full, Lower or Upper"},
    Entry{"manca [Number of Ports] prima di [Network Data]", "[Number of Ports] is missing before [Network Data]"},
    Entry{"manca [Two-Port Data Order] prima di [Network Data]",
          "[Two-Port Data Order] is missing before [Network Data]"},
    Entry{"manca [Number of Frequencies] prima di [Network Data]",
          "[Number of Frequencies] is missing before [Network Data]"},
    Entry{"[Noise Data] deve seguire [Network Data]", "[Noise Data] must follow [Network Data]"},
    Entry{"manca [Number of Noise Frequencies] per i dati di rumore",
          "[Number of Noise Frequencies] is missing for the noise data"},
    Entry{"resistenza di riferimento %1 non valida (serve un numero positivo)",
          "invalid reference resistance %1 (a positive number is needed)"},
    Entry{"opzione %1 sconosciuta nella riga delle opzioni", "unknown option %1 in the option line"},
    Entry{"dopo R serve una resistenza di riferimento, o una per ciascuna delle 2 porte",
          "R must be followed by a reference resistance, or one for each of the 2 ports"},
    Entry{"la resistenza di riferimento deve essere positiva", "the reference resistance must be positive"},
    Entry{"\"%1\" non è un numero", "\"%1\" is not a number"},
    Entry{"dati prima di [Network Data]", "data before [Network Data]"},
    Entry{"attesi %1 numeri per la frequenza %2 %3, trovati %4",
          "expected %1 numbers for the frequency %2 %3, found %4"},
    Entry{"attesi %1 numeri per la frequenza di rumore %2 %3, trovati %4",
          "expected %1 numbers for the noise frequency %2 %3, found %4"},
    Entry{"frequenza %1 %2 fuori scala", "frequency %1 %2 out of range"},
    Entry{"frequenza %1 %2 negativa o nulla", "frequency %1 %2 negative or zero"},
    Entry{"la frequenza %1 %2 non è maggiore della precedente (le frequenze devono crescere)",
          "the frequency %1 %2 is not greater than the previous one (the frequencies must increase)"},
    Entry{"i parametri alla frequenza %1 %2 non danno parametri S finiti",
          "the parameters at the frequency %1 %2 do not give finite S-parameters"},
    Entry{"Rn alla frequenza di rumore %1 %2 fuori scala", "Rn at the noise frequency %1 %2 out of range"},
    Entry{"nessun punto di frequenza nel file", "no frequency point in the file"},
    Entry{"[Number of Frequencies] dichiara %1 frequenze, il file ne contiene %2",
          "[Number of Frequencies] declares %1 frequencies, the file holds %2"},
    Entry{"[Number of Noise Frequencies] dichiara %1 frequenze, il file ne contiene %2",
          "[Number of Noise Frequencies] declares %1 frequencies, the file holds %2"},
    Entry{"manca [End Information]", "[End Information] is missing"},
    Entry{"manca [Number of Ports]", "[Number of Ports] is missing"},
    Entry{"manca [Network Data]", "[Network Data] is missing"},
    // The S-parameters asked of a Touchstone file at one frequency.
    Entry{"Il file Touchstone non contiene punti di frequenza.", "The Touchstone file contains no frequency points."},
    Entry{"La frequenza %1 è fuori dall'intervallo del file (da %2 a %3).",
          "The frequency %1 is outside the file's range (from %2 to %3)."},
    Entry{"I parametri S a %1 non si possono riportare a 50 ohm.",
          "The S-parameters at %1 cannot be renormalised to 50 ohm."},
    // A design file that cannot be read: the frame, then each detail.
    Entry{"File di progetto non valido: %1.", "Invalid design file: %1."},
    Entry{"File di progetto illeggibile, riga %1: non è un file JSON completo (troncato o danneggiato).",
          "Unreadable design file, line %1: not a complete JSON file (truncated or damaged)."},
    Entry{"File di progetto illeggibile: contiene un numero fuori scala.",
          "Unreadable design file: it contains a number out of range."},
    Entry{
        "Il file di progetto è di una versione più recente (%1) di questa di Adatta, che legge fino alla versione %2.",
        "The design file is from a newer version (%1) than this Adatta, which reads up to version %2."},
    Entry{"non è un progetto di Adatta", "not an Adatta design"},
    Entry{R"(manca "%1" in "%2")", R"("%1" is missing from "%2")"},
    Entry{R"(manca l'oggetto "%1")", R"(the object "%1" is missing)"},
    Entry{R"("%1" deve essere un oggetto)", R"("%1" must be an object)"},
    Entry{R"("%1" in "%2" deve essere un oggetto)", R"("%1" in "%2" must be an object)"},
    Entry{R"("%1" in "%2" deve essere un testo)", R"("%1" in "%2" must be a text)"},
    Entry{R"("%1" in "%2" deve essere "%3" o "%4")", R"("%1" in "%2" must be "%3" or "%4")"},
    Entry{R"("%1" in "%2" deve essere un numero maggiore di zero)",
          R"("%1" in "%2" must be a number greater than zero)"},
    Entry{R"("%1" in "%2" deve essere una topologia tra: %3)", R"("%1" in "%2" must be one of the topologies: %3)"},
    Entry{R"("feedback" deve essere "none", "Rf", "Rf-Lf" o "Rf-Cf")",
          R"("feedback" must be "none", "Rf", "Rf-Lf" or "Rf-Cf")"},
    Entry{R"("fMHz" in "touchstone" deve essere una frequenza positiva)",
          R"("fMHz" in "touchstone" must be a positive frequency)"},
    Entry{R"("parts" in "networks" deve essere "exact", "E12", "E24", "E48" o "E96")",
          R"("parts" in "networks" must be "exact", "E12", "E24", "E48" or "E96")"},
    Entry{R"("version" deve essere un numero intero positivo)", R"("version" must be a positive whole number)"},
    // Files on disk.
    Entry{"\"%1\" è una cartella, non un file.", "\"%1\" is a folder, not a file."},
    Entry{"Impossibile aprire il file \"%1\".", "Cannot open the file \"%1\"."},
    Entry{"Impossibile leggere il file \"%1\".", "Cannot read the file \"%1\"."},
    Entry{R"(Impossibile salvare "%1" (%2). L'eventuale file precedente non è stato modificato.)",
          R"(Cannot save "%1" (%2). Any previous file was left unchanged.)"},
    Entry{"è una cartella, non un file", "it is a folder, not a file"},
    // Comment lines of the files written: the netlist's and the S-parameter export's.
    Entry{"Adatta: amplificatore adattato con stub e trasformatori in lambda/4",
          "Adatta: amplifier matched with stubs and lambda/4 transformers"},
    Entry{"Adatta: amplificatore adattato con le reti di adattamento scelte",
          "Adatta: amplifier matched with the chosen matching networks"},
    Entry{"Valida solo a f0 = %1 Hz: il transistor e' un modello lineare dai suoi parametri Y a f0.",
          "Valid only at f0 = %1 Hz: the transistor is a linear model from its Y parameters at f0."},
    Entry{"Per provare un modello di transistor sostituire X1 (pin: b ingresso, c uscita, e massa).",
          "To try a transistor model, replace X1 (pins: b input, c output, e ground)."},
    Entry{"Impedenza d'ingresso: v(in) / corrente nella linea d'ingresso = v(in) RE / (v(gen) - v(in)).",
          "Input impedance: v(in) / current in the input line = v(in) RE / (v(gen) - v(in))."},
    Entry{"generatore", "generator"},
    Entry{"rete d'ingresso", "input network"},
    Entry{"rete d'uscita", "output network"},
    Entry{"reazione tra ingresso e uscita", "feedback between input and output"},
    Entry{"transistor lineare dai parametri Y a f0 (valori negativi ammessi)",
          "linear transistor from its Y parameters at f0 (negative values allowed)"},
    Entry{"f0 e' il punto %1 della scansione", "f0 is point %1 of the sweep"},
    Entry{"nessun elemento", "no elements"},
    Entry{"e", "and"},
    Entry{"trasformatore", "transformer"},
    Entry{"stub in corto", "short-circuited stub"},
    Entry{"stub aperto", "open stub"},
    Entry{"stub chiuso su componenti", "stub ended in parts"},
    Entry{"componenti in serie", "series parts"},
    Entry{"componenti verso massa", "parts to ground"},
    Entry{"Adatta %1 - parametri S a due porte", "Adatta %1 - two-port S-parameters"},
    Entry{"Data: %1", "Date: %1"},
    Entry{"Parametri di rumore: f[Hz] NFmin[dB] |Gopt| ang(Gopt)[gradi] Rn/R",
          "Noise parameters: f[Hz] NFmin[dB] |Gopt| ang(Gopt)[deg] Rn/R"},
    Entry{"f[Hz] NFmin[dB] |Gopt| ang(Gopt)[gradi] Rn[ohm]", "f[Hz] NFmin[dB] |Gopt| ang(Gopt)[deg] Rn[ohm]"},
};

// The single table behind Tr and Fill, built from kEntries; every call returns a reference to the
// same object.
const catalogue::Table& Files() {
    // A function-local static is built on the first call only, and since C++11 that first build is
    // thread-safe. Concurrent first calls from several threads still produce one table, and the
    // reference stays valid until the program exits.
    static const catalogue::Table table(kEntries);
    return table;
}

}  // namespace

// Looks the Italian key up in the shared table and returns the text as a view. Callers that keep
// it inside a message copy it into a std::string first, as SaveTextFile and SAt do.
std::string_view Tr(std::string_view italian) { return Files().Tr(italian); }

// The same lookup, after which the values fill the pattern's numbered markers in the order given.
// With "riga %1: %2", the first value goes to %1 and the second to %2. Values are string views, so
// numbers are turned to text first, as Invalid does with std::to_string(line) and WrongPorts with
// the port count.
std::string Fill(std::string_view italianPattern, std::initializer_list<std::string_view> values) {
    return Files().Fill(italianPattern, values);
}

// A read-only span over the static array, with no lookup and no table built; it stays valid for
// the whole run because kEntries has static storage.
std::span<const catalogue::Entry> Entries() { return kEntries; }

}  // namespace adatta::io::text
