/*
 * Parses Touchstone version 1 and 2 two-port files into S-parameter points and noise points, gives
 * S and noise values at one frequency by linear interpolation, and writes such data back as
 * Touchstone text. Text is first cut into numbered, comment-free, trimmed lines. Reader takes
 * those lines one at a time, sends keywords, option lines and data to their handlers, and keeps
 * the header settings, the current block and a partly filled record as state shared between calls.
 * Finish must run once at the end, or at [End], to check declared counts and unfinished records.
 * SAt and NoiseAt search the sorted points with lower_bound; WriteTouchstone writes version 1
 * whenever that form can hold the input exactly, and version 2 otherwise.
 */
#include "io/Touchstone.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

#include "engine/Constants.h"
#include "io/TextFile.h"
#include "io/TextNumbers.h"
#include "io/Texts.h"

namespace adatta::io {
namespace {

// ---------------------------------------------------------------------------------------------
// Lines and tokens

struct Line {
    // Line number in the text after the byte order mark is removed, counting from 1, with CR LF
    // taken as one line end; blank and comment-only lines keep their numbers but yield no Line.
    int number = 0;
    std::string_view content;  // without its comment, trimmed; never empty
};

// CR and LF are absent here because ContentLines has already split on them.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// CR, LF and CR LF all end a line, mixed as they come; "!" starts a comment anywhere.
std::vector<Line> ContentLines(std::string_view text) {
    // The UTF-8 byte order mark, dropped so it never reaches the first keyword or option line.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) {
        text.remove_prefix(kBom.size());
    }
    std::vector<Line> lines;
    int number = 1;
    std::size_t start = 0;
    // <= lets a text that ends with a line end reach one last, empty segment; the loop always
    // leaves through the break once end reaches the size.
    while (start <= text.size()) {
        // A plain scan: find_first_of tries each end character at every position.
        std::size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
            ++end;
        }
        std::string_view raw = text.substr(start, end - start);
        if (const std::size_t bang = raw.find('!'); bang != std::string_view::npos) {
            raw = raw.substr(0, bang);
        }
        if (const std::string_view content = Trim(raw); !content.empty()) {
            lines.push_back({number, content});
        }
        if (end == text.size()) {
            break;
        }
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        ++number;
    }
    return lines;
}

// Splits on blanks only. Since each Line's content is non-empty and trimmed, it always yields at
// least one token, and TakeData relies on that for words.front().
std::vector<std::string_view> Tokens(std::string_view s) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) {
            ++i;
        }
        if (i > start) {
            tokens.push_back(s.substr(start, i - start));
        }
    }
    return tokens;
}

// What a message quotes from the file: printable ASCII only, so no byte of a foreign file breaks it.
std::string Quote(std::string_view token) {
    std::string out;
    // A 50-character token becomes its first 40 characters plus "..."; any byte outside printable
    // ASCII shows as "?".
    for (const char c : token.substr(0, 40)) {
        out += c >= ' ' && c <= '~' ? c : '?';
    }
    return token.size() > 40 ? out + "..." : out;
}

// The detail is already in the program's language.
IoError Invalid(int line, std::string_view detail) {
    // A line of 0 or less marks an error tied to no single line, such as a port count taken from
    // the file name or an end-of-file check on a file with no content lines.
    if (line <= 0) {
        return {0, text::Fill("File Touchstone non valido: %1.", {detail})};
    }
    return {line, text::Fill("File Touchstone non valido, riga %1: %2.", {std::to_string(line), detail})};
}

// One port takes the singular wording "porta", any other count the plural.
IoError WrongPorts(int line, long long ports) {
    return {line,
            text::Fill(ports == 1 ? "Il file Touchstone descrive %1 porta: Adatta legge solo file a 2 porte (.s2p)."
                                  : "Il file Touchstone descrive %1 porte: Adatta legge solo file a 2 porte (.s2p).",
                       {std::to_string(ports)})};
}

bool IsFinite(const rf::Cplx& c) { return std::isfinite(c.real()) && std::isfinite(c.imag()); }

// ---------------------------------------------------------------------------------------------
// The reader

enum class Format { DB, MA, RI };
enum class Parameter { S, Y, Z, H, G };
enum class Order { None, N12First, N21First };
enum class MatrixFormat { Full, Lower, Upper };
enum class Block { Header, Network, Noise, Information, Ended };

double Radians(double degrees) { return degrees * kPi / 180.0; }

// One record's numbers, gathered across lines in version 2. lastLine is where its latest number
// stood, and errors about the record point there.
struct PendingRecord {
    std::vector<double> numbers;
    std::string frequencyText;  // as written, for messages
    int lastLine = 0;
};

class Reader {
public:
    // portsFromName is 0 when the file name gives no port count.
    explicit Reader(int portsFromName) : m_portsFromName(portsFromName) {}

    Result<TouchstoneData> Read(std::string_view text) {
        // A ".s3p" name gives 3 and is refused before any line is read; 0 means the name says
        // nothing and parsing goes on.
        if (m_portsFromName != 0 && m_portsFromName != 2) {
            return WrongPorts(0, m_portsFromName);
        }
        const std::vector<Line> lines = ContentLines(text);
        // An upper bound for version 1, where each line holds at most one record.
        m_data.points.reserve(lines.size());
        for (const Line& line : lines) {
            if (std::optional<IoError> error = Take(line)) {
                return *std::move(error);
            }
            // Lines after [End] are never looked at.
            if (m_block == Block::Ended) {
                break;
            }
        }
        // When [End] has already run Finish, its m_finished flag makes this second call do
        // nothing.
        const int lastLine = lines.empty() ? 0 : lines.back().number;
        if (std::optional<IoError> error = Finish(lastLine)) {
            return *std::move(error);
        }
        return std::move(m_data);
    }

private:
    std::optional<IoError> Take(const Line& line) {
        const std::string_view content = line.content;
        // Everything is skipped until [End Information], matched after case and spacing are
        // normalised; the reader then returns to the header block.
        if (m_block == Block::Information) {
            if (content.front() == '[' && KeywordName(content).first == "end information") {
                m_block = Block::Header;
            }
            return std::nullopt;
        }
        // Values owed to [Reference] may continue on the following lines until both ports have
        // one.
        if (m_referenceMissing > 0 && content.front() != '[' && content.front() != '#') {
            return TakeReferenceValues(line.number, Tokens(content));
        }
        if (content.front() == '[') {
            return TakeKeyword(line.number, content);
        }
        if (content.front() == '#') {
            m_seenFirstLine = true;
            if (m_seenOptions) {
                return std::nullopt;  // only the first option line counts
            }
            m_seenOptions = true;
            return TakeOptions(line.number, content.substr(1));
        }
        m_seenFirstLine = true;
        // Also marks options as seen, so an option line after data is ignored.
        m_seenOptions = true;  // data before any option line: the defaults hold
        return TakeData(line);
    }

    // "[Two-Port  Data order] 12_21" -> {"two-port data order", "12_21"}
    static std::pair<std::string, std::string_view> KeywordName(std::string_view content) {
        const std::size_t close = content.find(']');
        if (close == std::string_view::npos) {
            return {std::string(), std::string_view()};
        }
        std::string name;
        for (const std::string_view word : Tokens(content.substr(1, close - 1))) {
            if (!name.empty()) {
                name += ' ';
            }
            for (const char c : word) {
                name += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            }
        }
        return {name, Trim(content.substr(close + 1))};
    }

    std::optional<IoError> TakeKeyword(int line, std::string_view content) {
        const auto [name, argument] = KeywordName(content);
        // "[]" has an empty name but a closing bracket, so it falls through to the checks below;
        // only a missing "]" is reported here.
        if (name.empty() && content.find(']') == std::string_view::npos) {
            return Invalid(line, text::Fill("parola chiave senza \"]\": %1", {Quote(content)}));
        }
        // A keyword may not stand between [Reference] and its second value.
        if (m_referenceMissing > 0) {
            return Invalid(line, text::Tr("[Reference] richiede un valore per ciascuna delle 2 porte"));
        }
        // True only when no keyword, option line or data line came before.
        const bool first = !m_seenFirstLine;
        m_seenFirstLine = true;
        if (name == "version") {
            return TakeVersion(line, argument, first);
        }
        // Only TakeVersion sets version 2, so any other keyword before a valid [Version] line is
        // refused.
        if (m_data.version != 2) {
            return Invalid(line, text::Fill("la parola chiave [%1] vale solo dopo [Version] 2.0", {name}));
        }
        if (name == "mixed-mode order") {
            return Invalid(line, text::Tr("i parametri in modo misto ([Mixed-Mode Order]) non sono supportati"));
        }
        if (name == "begin information") {
            m_block = Block::Information;
            return std::nullopt;
        }
        if (name == "network data" || name == "noise data" || name == "end") {
            return TakeBlockKeyword(line, name);
        }
        return TakeHeaderKeyword(line, name, argument);
    }

    std::optional<IoError> TakeVersion(int line, std::string_view argument, bool first) {
        if (!first) {
            return Invalid(line, text::Tr("[Version] deve essere la prima riga del file"));
        }
        const std::vector<std::string_view> words = Tokens(argument);
        // Exactly "2.0" or "2.1"; "2" or "2.00" is refused.
        if (words.size() != 1 || !(words[0] == "2.0" || words[0] == "2.1")) {
            return Invalid(
                line, text::Fill("versione %1 non supportata (Adatta legge le versioni 1 e 2)", {Quote(argument)}));
        }
        m_data.version = 2;
        return std::nullopt;
    }

    // A positive whole count after its keyword, with the line it stands on.
    static std::optional<IoError> TakeCount(int line, std::string_view argument, const char* keyword, long long& count,
                                            int& countLine) {
        // "3" and "1e3" pass; "3.5", "0" and "-2" fail.
        const std::optional<long long> value = WholeNumber(argument);
        if (!value || *value < 1) {
            return Invalid(line, text::Fill("%1 vuole un numero intero positivo", {keyword}));
        }
        count = *value;
        countLine = line;
        return std::nullopt;
    }

    std::optional<IoError> TakeHeaderKeyword(int line, const std::string& name, std::string_view argument) {
        if (name == "number of ports") {
            long long ports = 0;
            int ignored = 0;
            if (std::optional<IoError> error = TakeCount(line, argument, "[Number of Ports]", ports, ignored)) {
                return error;
            }
            if (ports != 2) {
                return WrongPorts(line, ports);
            }
            m_ports = 2;
        } else if (name == "two-port data order") {
            if (argument != "12_21" && argument != "21_12") {
                return Invalid(line, text::Tr("[Two-Port Data Order] vuole 12_21 o 21_12"));
            }
            m_order = argument == "12_21" ? Order::N12First : Order::N21First;
        } else if (name == "number of frequencies") {
            return TakeCount(line, argument, "[Number of Frequencies]", m_declaredPoints, m_declaredPointsLine);
        } else if (name == "number of noise frequencies") {
            return TakeCount(line, argument, "[Number of Noise Frequencies]", m_declaredNoise, m_declaredNoiseLine);
        } else if (name == "reference") {
            // Two values are owed; a single one on this line, as in "[Reference] 50", leaves the
            // other to the next lines.
            m_referenceMissing = 2;
            return TakeReferenceValues(line, Tokens(argument));
        } else if (name == "matrix format") {
            return TakeMatrixFormat(line, argument);
        }
        // Any other keyword (later versions add some) is skipped.
        return std::nullopt;
    }

    std::optional<IoError> TakeMatrixFormat(int line, std::string_view argument) {
        if (EqualsNoCase(argument, "full")) {
            m_matrix = MatrixFormat::Full;
        } else if (EqualsNoCase(argument, "lower")) {
            m_matrix = MatrixFormat::Lower;
        } else if (EqualsNoCase(argument, "upper")) {
            m_matrix = MatrixFormat::Upper;
        } else {
            return Invalid(line, text::Tr("[Matrix Format] vuole Full, Lower o Upper"));
        }
        return std::nullopt;
    }

    std::optional<IoError> TakeBlockKeyword(int line, const std::string& name) {
        if (name == "network data") {
            // The header must give ports, data order and frequency count before data begins, in
            // any order among themselves.
            if (m_ports == 0) {
                return Invalid(line, text::Tr("manca [Number of Ports] prima di [Network Data]"));
            }
            if (m_order == Order::None) {
                return Invalid(line, text::Tr("manca [Two-Port Data Order] prima di [Network Data]"));
            }
            if (m_declaredPoints == 0) {
                return Invalid(line, text::Tr("manca [Number of Frequencies] prima di [Network Data]"));
            }
            m_block = Block::Network;
            return std::nullopt;
        }
        if (name == "noise data") {
            if (m_block != Block::Network) {
                return Invalid(line, text::Tr("[Noise Data] deve seguire [Network Data]"));
            }
            // The network block must be complete, in record size and declared count, before noise
            // data starts.
            if (std::optional<IoError> error = EndNetwork(line)) {
                return error;
            }
            if (m_declaredNoise == 0) {
                return Invalid(line, text::Tr("manca [Number of Noise Frequencies] per i dati di rumore"));
            }
            m_block = Block::Noise;
            return std::nullopt;
        }
        // [End]
        if (std::optional<IoError> error = Finish(line)) {
            return error;
        }
        m_block = Block::Ended;
        return std::nullopt;
    }

    static std::optional<long long> WholeNumber(std::string_view text) {
        const std::optional<double> value = ReadFileNumber(Trim(text));
        // The 1e15 bound keeps the value a whole number a double holds exactly and one that fits
        // in a long long.
        if (!value || *value != std::floor(*value) || std::abs(*value) > 1e15) {
            return std::nullopt;
        }
        return static_cast<long long>(*value);
    }

    std::optional<IoError> TakeReferenceValues(int line, const std::vector<std::string_view>& words) {
        for (const std::string_view word : words) {
            if (m_referenceMissing == 0) {
                return Invalid(
                    line, text::Fill("[Reference] richiede un valore per ciascuna delle 2 porte, trovato %1 in più",
                                     {Quote(word)}));
            }
            const std::optional<double> value = ReadFileNumber(word);
            if (!value || *value <= 0.0) {
                return Invalid(line, text::Fill("resistenza di riferimento %1 non valida (serve un numero positivo)",
                                                {Quote(word)}));
            }
            // Missing 2 writes port 1 (index 0), missing 1 writes port 2 (index 1).
            m_data.reference[static_cast<std::size_t>(2 - m_referenceMissing)] = *value;
            // Once [Reference] gives a value, an R in an option line no longer changes the
            // references.
            m_referenceFromKeyword = true;
            --m_referenceMissing;
        }
        return std::nullopt;
    }

    // A unit, a parameter or a format; false for any other word.
    bool TakeOptionWord(std::string_view w) {
        struct Unit {
            std::string_view name;
            double factor;
        };
        // Matched without regard to case, so "MHZ" and "mhz" both select 1e6.
        static constexpr Unit kUnits[] = {{"Hz", 1.0}, {"kHz", 1e3}, {"MHz", 1e6}, {"GHz", 1e9}};
        static constexpr std::pair<std::string_view, Parameter> kParameters[] = {
            {"S", Parameter::S}, {"Y", Parameter::Y}, {"Z", Parameter::Z}, {"H", Parameter::H}, {"G", Parameter::G}};
        static constexpr std::pair<std::string_view, Format> kFormats[] = {
            {"DB", Format::DB}, {"MA", Format::MA}, {"RI", Format::RI}};
        for (const Unit& unit : kUnits) {
            if (EqualsNoCase(w, unit.name)) {
                m_unit = unit.factor;
                m_unitName = std::string(unit.name);
                return true;
            }
        }
        for (const auto& [name, parameter] : kParameters) {
            if (EqualsNoCase(w, name)) {
                m_parameter = parameter;
                return true;
            }
        }
        // any_of stops at the first match, and its lambda sets m_format on that match.
        return std::any_of(std::begin(kFormats), std::end(kFormats), [&](const auto& entry) {
            const auto& [name, format] = entry;
            if (!EqualsNoCase(w, name)) {
                return false;
            }
            m_format = format;
            return true;
        });
    }

    // Fields by value, not by position; "R" takes one value for both ports or one per port.
    std::optional<IoError> TakeOptions(int line, std::string_view options) {
        const std::vector<std::string_view> words = Tokens(options);
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (TakeOptionWord(words[i])) {
                continue;
            }
            if (!EqualsNoCase(words[i], "r")) {
                return Invalid(line, text::Fill("opzione %1 sconosciuta nella riga delle opzioni", {Quote(words[i])}));
            }
            std::vector<double> values;
            // Takes following tokens while they are numbers: "R 50 75" gives two values, while "R
            // 50 RI" gives one and leaves RI for the next pass.
            while (i + 1 < words.size() && ReadFileNumber(words[i + 1])) {
                values.push_back(*ReadFileNumber(words[++i]));
            }
            if (values.empty() || values.size() > 2) {
                return Invalid(
                    line, text::Tr("dopo R serve una resistenza di riferimento, o una per ciascuna delle 2 porte"));
            }
            if (std::any_of(values.begin(), values.end(), [](double r) { return r <= 0.0; })) {
                return Invalid(line, text::Tr("la resistenza di riferimento deve essere positiva"));
            }
            if (!m_referenceFromKeyword) {
                // With one value, front and back are the same, so both ports get it.
                m_data.reference = {values.front(), values.back()};
            }
        }
        return std::nullopt;
    }

    std::optional<IoError> TakeData(const Line& line) {
        if (m_block == Block::Ended) {
            return std::nullopt;
        }
        std::vector<double> numbers;
        const std::vector<std::string_view> words = Tokens(line.content);
        // Every token of a data line must be a number before the line counts as data, in any
        // block.
        for (const std::string_view word : words) {
            const std::optional<double> value = ReadFileNumber(word);
            if (!value) {
                return Invalid(line.number, text::Fill("\"%1\" non è un numero", {Quote(word)}));
            }
            numbers.push_back(*value);
        }
        if (m_data.version == 2) {
            if (m_block != Block::Network && m_block != Block::Noise) {
                return Invalid(line.number, text::Tr("dati prima di [Network Data]"));
            }
            return Stream(numbers, words.front(), line.number);
        }
        return TakeVersion1Line(numbers, words.front(), line.number);
    }

    // Version 1: one record a line. A frequency that does not increase on a line of five numbers starts the
    // noise block, which nothing else marks.
    std::optional<IoError> TakeVersion1Line(const std::vector<double>& numbers, std::string_view fText, int line) {
        if (m_block == Block::Header) {
            m_block = Block::Network;
        }
        // For example, with network points ending at 2 GHz, a five-number line at 1 GHz switches
        // to noise; a record with nine numbers stays network data even when its frequency drops,
        // and is then refused.
        if (m_block == Block::Network && !m_data.points.empty() && numbers.size() == 5 &&
            numbers[0] * m_unit <= m_data.points.back().fHz) {
            m_block = Block::Noise;
        }
        PendingRecord record{numbers, std::string(fText), line};
        if (m_block == Block::Network) {
            // The frequency plus four complex pairs.
            if (numbers.size() != 9) {
                return Invalid(line, CountText(9, record, false));
            }
            return TakeNetworkRecord(record);
        }
        if (numbers.size() != 5) {
            return Invalid(line, CountText(5, record, true));
        }
        return TakeNoiseRecord(record);
    }

    // Lower and Upper give three pairs, N11, one off-diagonal value and N22, so a record has 7
    // numbers instead of 9.
    [[nodiscard]] std::size_t NetworkRecordSize() const { return m_matrix == MatrixFormat::Full ? 9 : 7; }

    // Version 2: a record may span lines, so numbers are counted per record.
    std::optional<IoError> Stream(const std::vector<double>& numbers, std::string_view fText, int line) {
        const std::size_t size = m_block == Block::Network ? NetworkRecordSize() : 5;
        std::size_t i = 0;
        for (const double value : numbers) {
            if (m_pending.numbers.empty()) {
                // Only the first token of a line can start a record at a line's start; others are quoted
                // by value.
                m_pending.frequencyText = i == 0 ? std::string(fText) : WriteShortest(value);
            }
            m_pending.numbers.push_back(value);
            m_pending.lastLine = line;
            ++i;
            // A full record is handed on at once; the rest of the line can finish it and start the
            // next one.
            if (m_pending.numbers.size() == size) {
                PendingRecord record = std::move(m_pending);
                m_pending = {};
                std::optional<IoError> error =
                    m_block == Block::Network ? TakeNetworkRecord(record) : TakeNoiseRecord(record);
                if (error) {
                    return error;
                }
            }
        }
        return std::nullopt;
    }

    [[nodiscard]] std::string CountText(std::size_t expected, const PendingRecord& record, bool noise) const {
        return text::Fill(
            noise ? "attesi %1 numeri per la frequenza di rumore %2 %3, trovati %4"
                  : "attesi %1 numeri per la frequenza %2 %3, trovati %4",
            {std::to_string(expected), Quote(record.frequencyText), m_unitName, std::to_string(record.numbers.size())});
    }

    // any is false for the first point, which has no earlier frequency to exceed.
    [[nodiscard]] std::optional<IoError> FrequencyError(const PendingRecord& record, double fHz, double previousHz,
                                                        bool any) const {
        if (!std::isfinite(fHz)) {
            return Invalid(record.lastLine,
                           text::Fill("frequenza %1 %2 fuori scala", {Quote(record.frequencyText), m_unitName}));
        }
        if (fHz <= 0.0) {
            return Invalid(record.lastLine,
                           text::Fill("frequenza %1 %2 negativa o nulla", {Quote(record.frequencyText), m_unitName}));
        }
        // Equal frequencies are refused too: the points must strictly increase.
        if (any && fHz <= previousHz) {
            return Invalid(
                record.lastLine,
                text::Fill("la frequenza %1 %2 non è maggiore della precedente (le frequenze devono crescere)",
                           {Quote(record.frequencyText), m_unitName}));
        }
        return std::nullopt;
    }

    // Angles are in degrees. In DB, a is 20·log10 of the magnitude, so -6 dB gives a magnitude of
    // about 0.501.
    [[nodiscard]] rf::Cplx Pair(double a, double b) const {
        switch (m_format) {
        case Format::RI: return {a, b};
        case Format::MA: return {a * std::cos(Radians(b)), a * std::sin(Radians(b))};
        case Format::DB: break;
        }
        const double magnitude = std::pow(10.0, a / 20.0);
        return {magnitude * std::cos(Radians(b)), magnitude * std::sin(Radians(b))};
    }

    std::optional<IoError> TakeNetworkRecord(const PendingRecord& record) {
        const std::vector<double>& n = record.numbers;
        // With the default GHz unit, a written 2.4 becomes 2.4e9 Hz.
        const double fHz = n[0] * m_unit;
        if (std::optional<IoError> error = FrequencyError(
                record, fHz, m_data.points.empty() ? 0.0 : m_data.points.back().fHz, !m_data.points.empty())) {
            return error;
        }
        // Pairs in file order, then by name: the v1 order is N11 N21 N12 N22.
        std::array<rf::Cplx, 4> pairs{};
        std::array<std::array<double, 2>, 4> raw{};
        // (9 − 1) / 2 = 4 pairs for a full matrix, (7 − 1) / 2 = 3 for a half one.
        const std::size_t count = (n.size() - 1) / 2;
        for (std::size_t k = 0; k < count; ++k) {
            raw[k] = {n[1 + (2 * k)], n[2 + (2 * k)]};
            pairs[k] = Pair(raw[k][0], raw[k][1]);
        }
        // File position of N11, N12, N21, N22; half matrices give N11, the off-diagonal one, N22.
        std::array<std::size_t, 4> position{};
        if (m_matrix != MatrixFormat::Full) {
            // N12 and N21 both take the single off-diagonal pair.
            position = {0, 1, 1, 2};
        } else if (m_data.version == 2 && m_order == Order::N12First) {
            position = {0, 1, 2, 3};
        } else {
            // Version 1, and version 2 with 21_12, both store N21 before N12.
            position = {0, 2, 1, 3};
        }
        const std::optional<rf::TwoPort> s =
            ToS(pairs[position[0]], pairs[position[1]], pairs[position[2]], pairs[position[3]]);
        if (!s) {
            return Invalid(record.lastLine, text::Fill("i parametri alla frequenza %1 %2 non danno parametri S finiti",
                                                       {Quote(record.frequencyText), m_unitName}));
        }
        NetworkPoint point{fHz, *s, std::nullopt};
        // S written as DB or MA keeps its magnitude, turned from dB to linear where needed, and
        // its angle as written, per parameter in N11 N12 N21 N22 order; RI or a non-S parameter
        // keeps nothing here.
        if (m_parameter == Parameter::S && m_format != Format::RI) {
            PolarS polar{};
            for (std::size_t k = 0; k < 4; ++k) {
                const std::array<double, 2>& p = raw[position[k]];
                const double magnitude = m_format == Format::MA ? p[0] : std::pow(10.0, p[0] / 20.0);
                polar[k] = {magnitude, p[1]};
            }
            point.written = polar;
        }
        m_data.points.push_back(point);
        return std::nullopt;
    }

    // N11, N12, N21, N22 of the file's parameter as S at the file's references; empty where there is none
    // or it is not finite.
    [[nodiscard]] std::optional<rf::TwoPort> ToS(rf::Cplx n11, rf::Cplx n12, rf::Cplx n21, rf::Cplx n22) const {
        const std::array<double, 2>& reference = m_data.reference;
        const double r1 = reference[0];
        const double r2 = reference[1];
        // Version 1 writes Y, Z, H and G normalised to R; version 2 writes them in ohm and siemens.
        const bool normalised = m_data.version == 1;
        // The off-diagonal terms scale by the geometric mean of the two references: 50 and 75 ohm
        // give about 61.2 ohm.
        const double r12 = std::sqrt(r1 * r2);
        switch (m_parameter) {
        case Parameter::S: {
            const rf::TwoPort s{n11, n12, n21, n22, reference};
            // S stays at the file's own references; it is moved to 50 ohm only later, in SAt.
            return rf::IsFinite(s) ? std::optional<rf::TwoPort>(s) : std::nullopt;
        }
        case Parameter::Z:
            if (normalised) {
                return rf::SOfZ({n11 * r1, n12 * r12, n21 * r12, n22 * r2}, reference);
            }
            return rf::SOfZ({n11, n12, n21, n22}, reference);
        case Parameter::Y:
            if (normalised) {
                return rf::SOfY({n11 / r1, n12 / r12, n21 / r12, n22 / r2}, reference);
            }
            return rf::SOfY({n11, n12, n21, n22}, reference);
        case Parameter::H:
            if (normalised) {
                // In H, h11 is an impedance and h22 an admittance, while h12 and h21 carry no
                // unit; G is the reverse.
                return rf::SOfH({n11 * r1, n12, n21, n22 / r2}, reference);
            }
            return rf::SOfH({n11, n12, n21, n22}, reference);
        case Parameter::G:
            if (normalised) {
                return rf::SOfG({n11 / r1, n12, n21, n22 * r2}, reference);
            }
            return rf::SOfG({n11, n12, n21, n22}, reference);
        }
        return std::nullopt;
    }

    std::optional<IoError> TakeNoiseRecord(const PendingRecord& record) {
        const std::vector<double>& n = record.numbers;
        const double fHz = n[0] * m_unit;
        if (std::optional<IoError> error = FrequencyError(
                record, fHz, m_data.noise.empty() ? 0.0 : m_data.noise.back().fHz, !m_data.noise.empty())) {
            return error;
        }
        // Version 1 writes Rn normalised to R; Γopt is magnitude and angle whatever the format.
        const double rn = m_data.version == 1 ? n[4] * m_data.reference[0] : n[4];
        if (!std::isfinite(rn)) {
            return Invalid(record.lastLine, text::Fill("Rn alla frequenza di rumore %1 %2 fuori scala",
                                                       {Quote(record.frequencyText), m_unitName}));
        }
        // NFmin and Γopt's magnitude and angle are kept as written; only Rn is converted.
        m_data.noise.push_back({fHz, n[1], n[2], n[3], rn});
        return std::nullopt;
    }

    std::optional<IoError> EndNetwork(int line) {
        if (!m_pending.numbers.empty()) {
            // A record left short when the network block closes.
            return Invalid(m_pending.lastLine, CountText(NetworkRecordSize(), m_pending, false));
        }
        if (m_data.points.empty()) {
            return Invalid(line, text::Tr("nessun punto di frequenza nel file"));
        }
        // Version 1 declares no count, so only version 2 is checked.
        if (m_data.version == 2 && static_cast<long long>(m_data.points.size()) != m_declaredPoints) {
            return Invalid(m_declaredPointsLine,
                           text::Fill("[Number of Frequencies] dichiara %1 frequenze, il file ne contiene %2",
                                      {std::to_string(m_declaredPoints), std::to_string(m_data.points.size())}));
        }
        return std::nullopt;
    }

    std::optional<IoError> Finish(int line) {
        // Runs once only: [End] and the end of the text may both call it.
        if (m_finished) {
            return std::nullopt;
        }
        m_finished = true;
        if (m_block == Block::Information) {
            return Invalid(line, text::Tr("manca [End Information]"));
        }
        if (m_referenceMissing > 0) {
            return Invalid(line, text::Tr("[Reference] richiede un valore per ciascuna delle 2 porte"));
        }
        // A version 2 file still in the header block never reached [Network Data].
        if (m_data.version == 2 && m_block == Block::Header) {
            return Invalid(line, text::Tr(m_ports == 0 ? "manca [Number of Ports]" : "manca [Network Data]"));
        }
        // A version 1 file still in the header block had no data line at all, so EndNetwork
        // reports that there are no points.
        if (m_block == Block::Network || m_block == Block::Header) {
            return EndNetwork(line);
        }
        // Noise block
        if (!m_pending.numbers.empty()) {
            return Invalid(m_pending.lastLine, CountText(5, m_pending, true));
        }
        if (m_data.version == 2 && static_cast<long long>(m_data.noise.size()) != m_declaredNoise) {
            return Invalid(m_declaredNoiseLine,
                           text::Fill("[Number of Noise Frequencies] dichiara %1 frequenze, il file ne contiene %2",
                                      {std::to_string(m_declaredNoise), std::to_string(m_data.noise.size())}));
        }
        return std::nullopt;
    }

    int m_portsFromName;
    TouchstoneData m_data;
    Block m_block = Block::Header;
    bool m_seenFirstLine = false;
    bool m_seenOptions = false;
    bool m_finished = false;
    // With no option line, the Touchstone defaults hold: GHz, S parameters, MA format.
    double m_unit = 1e9;
    std::string m_unitName = "GHz";
    Parameter m_parameter = Parameter::S;
    Format m_format = Format::MA;
    int m_ports = 0;
    Order m_order = Order::None;
    MatrixFormat m_matrix = MatrixFormat::Full;
    long long m_declaredPoints = 0;
    int m_declaredPointsLine = 0;
    long long m_declaredNoise = 0;
    int m_declaredNoiseLine = 0;
    // How many reference values [Reference] still owes, from 2 down to 0.
    int m_referenceMissing = 0;
    bool m_referenceFromKeyword = false;
    PendingRecord m_pending;
};

// ---------------------------------------------------------------------------------------------
// Values at a frequency

double Lerp(double a, double b, double t) { return a + ((b - a) * t); }

// 2.4e9 Hz gives "2400 MHz".
std::string MHzText(double fHz) { return WriteShortest(fHz / 1e6) + " MHz"; }

}  // namespace

Result<TouchstoneData> ReadTouchstone(std::string_view text, int portsFromName) {
    Reader reader(portsFromName);
    return reader.Read(text);
}

int PortsFromFileName(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    // ".s2p": "s", digits, "p", any case.
    if (extension.size() < 4 || (extension[1] != 's' && extension[1] != 'S') ||
        (extension.back() != 'p' && extension.back() != 'P')) {
        return 0;
    }
    int ports = 0;
    for (std::size_t i = 2; i + 1 < extension.size(); ++i) {
        // Digits only, and the count stops before it can overflow an int: ".s10p" gives 10.
        if (extension[i] < '0' || extension[i] > '9' || ports > 1000) {
            return 0;
        }
        ports = (ports * 10) + (extension[i] - '0');
    }
    return ports;
}

Result<TouchstoneData> ReadTouchstoneFile(const std::filesystem::path& path) {
    Result<std::string> text = ReadTextFile(path);
    if (!text) {
        return text.error();
    }
    return ReadTouchstone(*text, PortsFromFileName(path));
}

Result<SAtFrequency> SAt(const TouchstoneData& data, double fHz) {
    const std::vector<NetworkPoint>& p = data.points;
    if (p.empty()) {
        return IoError{0, std::string(text::Tr("Il file Touchstone non contiene punti di frequenza."))};
    }
    // Written in negated form so that a NaN frequency is refused as well.
    if (!(fHz >= p.front().fHz && fHz <= p.back().fHz)) {
        return IoError{0, text::Fill("La frequenza %1 è fuori dall'intervallo del file (da %2 a %3).",
                                     {MHzText(fHz), MHzText(p.front().fHz), MHzText(p.back().fHz)})};
    }
    // The first point at or above fHz. It always exists, since fHz does not exceed the last point.
    // When i is 0, fHz equals the first point's frequency, so the exact branch returns before i -
    // 1 is used.
    const auto upper =
        std::lower_bound(p.begin(), p.end(), fHz, [](const NetworkPoint& point, double f) { return point.fHz < f; });
    const auto i = static_cast<std::size_t>(std::distance(p.begin(), upper));

    SAtFrequency out;
    out.referenceOhm = data.reference[0];
    // Only unequal references are moved to 50 ohm; equal ones, even 75 and 75, are returned at the
    // file's own reference.
    out.renormalised = data.reference[0] != data.reference[1];
    // Each point is moved to 50 ohm before any interpolation, as the file's own points would be.
    const auto pointS = [&](std::size_t k) -> std::optional<rf::TwoPort> {
        if (!out.renormalised) {
            return p[k].s;
        }
        return rf::Renormalised(p[k].s, {50.0, 50.0});
    };
    if (out.renormalised) {
        out.referenceOhm = 50.0;
    }
    const std::optional<rf::TwoPort> high = pointS(i);
    if (!high) {
        return IoError{0, text::Fill("I parametri S a %1 non si possono riportare a 50 ohm.", {MHzText(p[i].fHz)})};
    }
    if (p[i].fHz == fHz) {
        out.s = *high;
        return out;
    }
    const std::optional<rf::TwoPort> low = pointS(i - 1);
    if (!low) {
        return IoError{0, text::Fill("I parametri S a %1 non si possono riportare a 50 ohm.", {MHzText(p[i - 1].fHz)})};
    }
    // Points at 1 GHz and 2 GHz with fHz at 1.25 GHz give t = 0.25; each S-parameter is then
    // interpolated at that fraction.
    const double t = (fHz - p[i - 1].fHz) / (p[i].fHz - p[i - 1].fHz);
    out.s = rf::Lerp(*low, *high, t);
    out.interpolated = true;
    return out;
}

std::optional<NoiseAtFrequency> NoiseAt(const TouchstoneData& data, double fHz) {
    const std::vector<NoisePoint>& n = data.noise;
    if (n.empty() || !(fHz >= n.front().fHz && fHz <= n.back().fHz)) {
        return std::nullopt;
    }
    // The same rule as SAt: Γopt is moved only when the two references differ.
    const bool move = data.reference[0] != data.reference[1];
    const auto gamma = [&](const NoisePoint& point) {
        const double angle = point.gammaOptDeg * kPi / 180.0;
        const rf::Cplx g(point.gammaOptMag * std::cos(angle), point.gammaOptMag * std::sin(angle));
        // Γopt belongs to port 1's side, so it follows port 1's reference.
        return move ? rf::MoveReflection(g, data.reference[0], 50.0) : g;
    };
    const auto upper =
        std::lower_bound(n.begin(), n.end(), fHz, [](const NoisePoint& point, double f) { return point.fHz < f; });
    const auto i = static_cast<std::size_t>(std::distance(n.begin(), upper));
    NoiseAtFrequency out;
    // Exact matches, including the first point (i == 0), never read n[i − 1].
    if (n[i].fHz == fHz) {
        out.nfMinDb = n[i].nfMinDb;
        out.gammaOpt = gamma(n[i]);
        out.rnOhm = n[i].rnOhm;
    } else {
        const double t = (fHz - n[i - 1].fHz) / (n[i].fHz - n[i - 1].fHz);
        const rf::Cplx g0 = gamma(n[i - 1]);
        const rf::Cplx g1 = gamma(n[i]);
        out.nfMinDb = Lerp(n[i - 1].nfMinDb, n[i].nfMinDb, t);
        // Γopt is interpolated in real and imaginary parts, not in magnitude and angle.
        out.gammaOpt = {Lerp(g0.real(), g1.real(), t), Lerp(g0.imag(), g1.imag(), t)};
        out.rnOhm = Lerp(n[i - 1].rnOhm, n[i].rnOhm, t);
        out.interpolated = true;
    }
    // A Γopt that is not finite, after a move or after interpolation, gives no noise values.
    if (!IsFinite(out.gammaOpt)) {
        return std::nullopt;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The writer

namespace {

// The normalised Rn a version 1 file holds: a value that reads back to exactly rnOhm once multiplied by
// R, when one exists next to rnOhm/R.
std::optional<double> NormalisedRn(double rnOhm, double r) {
    // Tries rnOhm/R first, then up to four neighbouring doubles on each side, keeping the first
    // whose product with R gives rnOhm back exactly.
    double x = rnOhm / r;
    if (x * r == rnOhm) {
        return x;
    }
    double down = x;
    double up = x;
    for (int i = 0; i < 4; ++i) {
        down = std::nextafter(down, -HUGE_VAL);
        up = std::nextafter(up, HUGE_VAL);
        if (down * r == rnOhm) {
            return down;
        }
        if (up * r == rnOhm) {
            return up;
        }
    }
    return std::nullopt;
}

void WritePair(std::string& out, rf::Cplx c) {
    out += ' ';
    out += Write17(c.real());
    out += ' ';
    out += Write17(c.imag());
}

// The normalised Rn values of a version 1 file, or nothing when only version 2 can hold the input: unequal
// references, a noise block a version 1 reader would not find by its frequency drop, or an Rn that would not
// read back exactly.
std::optional<std::vector<double>> Version1Noise(const TouchstoneWriteInput& input) {
    // Version 1 has one R for both ports, so unequal references need version 2.
    if (input.reference[0] != input.reference[1]) {
        return std::nullopt;
    }
    std::vector<double> normalised;
    if (input.noise.empty()) {
        return normalised;
    }
    // The version 1 reader finds noise only by a frequency at or below the last network frequency,
    // so noise that starts above it, or noise with no network points, needs version 2.
    if (input.points.empty() || input.noise.front().fHz > input.points.back().fHz) {
        return std::nullopt;
    }
    for (const NoisePoint& n : input.noise) {
        const std::optional<double> x = NormalisedRn(n.rnOhm, input.reference[0]);
        if (!x) {
            return std::nullopt;
        }
        normalised.push_back(*x);
    }
    return normalised;
}

}  // namespace

// Writes every point as RI at the input's references in Hz, 17 significant digits each, so each
// double reads back unchanged; the version chosen by Version1Noise decides the header, the pair
// order and the Rn form.
std::string WriteTouchstone(const TouchstoneWriteInput& input) {
    const double r1 = input.reference[0];
    const double r2 = input.reference[1];
    const std::optional<std::vector<double>> normalisedRn = Version1Noise(input);
    const bool version1 = normalisedRn.has_value();

    std::string out;
    out += "! " + text::Fill("Adatta %1 - parametri S a due porte", {ADATTA_VERSION_TEXT}) + "\n";
    out += "! " + text::Fill("Data: %1", {input.date}) + "\n";
    if (!input.comment.empty()) {
        out += "! " + input.comment + "\n";
    }
    if (!version1) {
        out += "[Version] 2.0\n";
    }
    // Written in both versions. In version 2, the [Reference] line below then sets each port's
    // value.
    out += "# Hz S RI R " + Write17(r1) + "\n";
    if (!version1) {
        out += "[Number of Ports] 2\n";
        out += "[Two-Port Data Order] 12_21\n";
        // The counts are the ones written below, so a reread passes the declared-count checks.
        out += "[Number of Frequencies] " + std::to_string(input.points.size()) + "\n";
        if (!input.noise.empty()) {
            out += "[Number of Noise Frequencies] " + std::to_string(input.noise.size()) + "\n";
        }
        out += "[Reference] " + Write17(r1) + " " + Write17(r2) + "\n";
        out += "[Network Data]\n";
        out += "! f[Hz] S11 S12 S21 S22 (re im)\n";
    } else {
        // Version 1 order, N21 before N12, matches the position the reader uses for version 1.
        out += "! f[Hz] S11 S21 S12 S22 (re im)\n";
    }
    for (const NetworkPoint& p : input.points) {
        out += Write17(p.fHz);
        WritePair(out, p.s.s11);
        WritePair(out, version1 ? p.s.s21 : p.s.s12);
        WritePair(out, version1 ? p.s.s12 : p.s.s21);
        WritePair(out, p.s.s22);
        out += '\n';
    }
    if (!input.noise.empty()) {
        if (version1) {
            // In version 1 only a comment line marks the noise block; the reader finds it by the
            // drop in frequency.
            out += "\n! " + std::string(text::Tr("Parametri di rumore: f[Hz] NFmin[dB] |Gopt| ang(Gopt)[gradi] Rn/R")) +
                   "\n";
        } else {
            out += "[Noise Data]\n! " + std::string(text::Tr("f[Hz] NFmin[dB] |Gopt| ang(Gopt)[gradi] Rn[ohm]")) + "\n";
        }
        for (std::size_t i = 0; i < input.noise.size(); ++i) {
            const NoisePoint& n = input.noise[i];
            // Version 1 writes Rn as the normalised value found by NormalisedRn, and version 2
            // writes ohms.
            out += Write17(n.fHz) + " " + Write17(n.nfMinDb) + " " + Write17(n.gammaOptMag) + " " +
                   Write17(n.gammaOptDeg) + " " + Write17(version1 ? (*normalisedRn)[i] : n.rnOhm) + "\n";
        }
    }
    if (!version1) {
        out += "[End]\n";
    }
    return out;
}

}  // namespace adatta::io
