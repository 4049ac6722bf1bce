// The designed amplifier as an ngspice netlist.
//
//   lines:      TD = L / (kv c), c = 3e11 mm/s as in the design (a transformer is lambda/4, TD = 1/(4 f0))
//   transistor: Y11, Y22 as shunt G (a resistor 1/G) and B (C = B/w0, or L = -1/(w0 B));
//               Y12, Y21 as VCCS; an imaginary transconductance jB drives 1 S into an auxiliary node
//               loaded by L = 1/w0, whose voltage is then j times the control voltage at f0.
//   input:      Zin = v(in) RE / (v(gen) - v(in)), the generator's current being the line's.
#include "io/SpiceNetlist.h"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/Constants.h"

namespace adatta::io {
namespace {

constexpr double kLightMmPerS = 3e11;

// Locale-independent and with 15 significant digits, so ngspice reads back what the design holds.
std::string Num(double x) {
    std::array<char, 40> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::general, 15);
    return {buffer.data(), result.ptr};
}

class Writer {
public:
    void Line(std::string_view text) {
        m_text += text;
        m_text += '\n';
    }

    template <typename... Parts>
    void Card(const Parts&... parts) {
        bool first = true;
        ((Append(parts, first)), ...);
        m_text += '\n';
    }

    [[nodiscard]] const std::string& Text() const { return m_text; }

private:
    void Append(std::string_view part, bool& first) {
        if (!first) {
            m_text += ' ';
        }
        m_text += part;
        first = false;
    }
    void Append(double value, bool& first) { Append(std::string_view(Num(value)), first); }

    std::string m_text;
};

// A shunt admittance G + jB between node and e, exact at w0.
void ShuntAdmittance(Writer& w, std::string_view tag, std::string_view node, const Complex& y, double w0) {
    if (y.re != 0.0) {
        w.Card("R" + std::string(tag), node, "e", 1.0 / y.re);
    }
    if (y.im > 0.0) {
        w.Card("C" + std::string(tag), node, "e", y.im / w0);
    } else if (y.im < 0.0) {
        w.Card("L" + std::string(tag), node, "e", -1.0 / (w0 * y.im));
    }
}

// Current y * v(control, e) drawn from node to e.
void Transadmittance(Writer& w, std::string_view tag, std::string_view node, std::string_view control, const Complex& y,
                     double w0) {
    const std::string t(tag);
    if (y.re != 0.0) {
        w.Card("G" + t + "r", node, "e", control, "e", y.re);
    }
    if (y.im != 0.0) {
        const std::string aux = "j" + t;
        w.Card("G" + t + "j", "e", aux, control, "e", 1.0);
        w.Card("L" + t + "j", aux, "e", 1.0 / w0);
        w.Card("G" + t + "i", node, "e", aux, "e", y.im);
    }
}

}  // namespace

SpiceFeedback FeedbackFromRecord(const DesignState& design) {
    SpiceFeedback f;
    switch (design.feedback) {
    case Feedback::RfLf:
        f.rOhm = 1000.0 * design.Rf;
        f.lHenry = design.Lf / 1e6;
        return f;
    case Feedback::RfCf:
        f.rOhm = 1000.0 * design.Rf;
        f.cFarad = design.Cf / 1e12;
        return f;
    case Feedback::None:
    case Feedback::Rf: break;
    }
    if (design.Yf.re != 0.0) {
        f.rOhm = 1.0 / design.Yf.re;
    }
    return f;
}

std::string WriteSpiceNetlist(const DesignState& s, const SpiceFeedback& feedback) {
    const double f0 = s.fMHz * 1e6;
    const double w0 = 2.0 * kPi * f0;
    Writer w;
    w.Line("* Adatta: amplificatore adattato con stub e trasformatori in lambda/4");
    w.Line("* Valida solo a f0 = " + Num(f0) + " Hz: il transistor e' un modello lineare dai suoi parametri Y a f0.");
    w.Line("* Per provare un modello di transistor sostituire X1 (pin: b ingresso, c uscita, e massa).");
    w.Line("* Impedenza d'ingresso: v(in) / corrente nella linea d'ingresso = v(in) RE / (v(gen) - v(in)).");
    w.Line("");
    w.Line("* generatore");
    w.Card("Vgen", "gen", "0", "DC", "0", "AC", "1");
    w.Card("RE", "gen", "in", s.RE);
    w.Line("* rete d'ingresso: trasformatore e stub in corto");
    w.Card("Tin", "in", "0", "b", "0", "Z0=" + Num(s.Zoin), "TD=" + Num(s.lambdaQuarter / (s.kva * kLightMmPerS)));
    w.Card("Tsin", "b", "0", "sin", "0", "Z0=" + Num(s.Zos), "TD=" + Num(s.LsIn / (s.kvs * kLightMmPerS)));
    w.Card("Vsin", "sin", "0", "DC", "0");
    w.Line("* transistor");
    w.Card("X1", "b", "c", "0", "adatta_y");

    const bool hasR = feedback.rOhm != 0.0;
    const bool hasL = feedback.lHenry != 0.0;
    const bool hasC = feedback.cFarad != 0.0;
    if (hasR || hasL || hasC) {
        w.Line("* reazione tra ingresso e uscita");
        // The branch's parts in series from b to c, each on its own pair of nodes.
        std::string from = "b";
        const int parts = int(hasR) + int(hasL) + int(hasC);
        int done = 0;
        const auto next = [&]() {
            ++done;
            return done == parts ? std::string("c") : "f" + std::to_string(done);
        };
        if (hasR) {
            const std::string to = next();
            w.Card("Rf", from, to, feedback.rOhm);
            from = to;
        }
        if (hasL) {
            const std::string to = next();
            w.Card("Lf", from, to, feedback.lHenry);
            from = to;
        }
        if (hasC) {
            const std::string to = next();
            w.Card("Cf", from, to, feedback.cFarad);
        }
    }

    w.Line("* rete d'uscita: stub in corto e trasformatore");
    w.Card("Tsout", "c", "0", "sout", "0", "Z0=" + Num(s.Zos), "TD=" + Num(s.LsOut / (s.kvs * kLightMmPerS)));
    w.Card("Vsout", "sout", "0", "DC", "0");
    w.Card("Tout", "c", "0", "out", "0", "Z0=" + Num(s.Zoout), "TD=" + Num(s.lambdaQuarter / (s.kva * kLightMmPerS)));
    w.Card("RL", "out", "0", s.RL);
    w.Line("");
    w.Line("* transistor lineare dai parametri Y a f0 (valori negativi ammessi)");
    w.Card(".subckt", "adatta_y", "b", "c", "e");
    ShuntAdmittance(w, "11", "b", s.Y11, w0);
    ShuntAdmittance(w, "22", "c", s.Y22, w0);
    Transadmittance(w, "12", "b", "c", s.Y12, w0);
    Transadmittance(w, "21", "c", "b", s.Y21, w0);
    w.Card(".ends", "adatta_y");
    w.Line("");
    w.Line("* f0 e' il punto " + std::to_string(kSweepIndexF0) + " della scansione");
    w.Card(".ac", "lin", std::to_string(kSweepPoints), 0.5 * f0, 1.5 * f0);
    w.Line("* v(gen) = 1: v(in) alone gives Zin = v(in) RE / (1 - v(in))");
    w.Card(".print", "ac", "vr(in)", "vi(in)");
    w.Card(".meas", "ac", "vin_re", "find", "vr(in)", "at=" + Num(f0));
    w.Card(".meas", "ac", "vin_im", "find", "vi(in)", "at=" + Num(f0));
    w.Line(".control");
    w.Line("set numdgt=12");
    w.Line("run");
    w.Card("let", "zin", "=", "v(in)", "*", s.RE, "/", "(v(gen)", "-", "v(in))");
    w.Line("let zin_re = real(zin)");
    w.Line("let zin_im = imag(zin)");
    const std::string at = "[" + std::to_string(kSweepIndexF0) + "]";
    w.Card("print", "frequency" + at, "zin_re" + at, "zin_im" + at);
    w.Line("print frequency zin_re zin_im");
    w.Line(".endc");
    w.Line(".end");
    return w.Text();
}

}  // namespace adatta::io
