#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Topology.h"
#include "ui/NetworksWindow.h"
#include "ui/SmithChart.h"
#include "ui/tests/WindowsFixture.h"

namespace adatta::ui {
namespace {

// A control anywhere in the window, inside its splitter too.
template <typename T>
T* Find(const QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        throw std::invalid_argument(std::string("no widget ") + name);
    }
    return widget;
}

QString Label(const QWidget& window, const char* name) { return Find<QLabel>(window, name)->text(); }

// One network's rows: its matching elements in order (or, for an L, a series part and a shunt one), their
// values in nH and pF for lumped topologies and in mm with the line's degrees and impedance for the others,
// and the DC parts after them.
void ExpectElements(const QStringList& rows, std::string_view topology, const QStringList& expected) {
    const bool lumped = topology == "l-lowpass" || topology == "l-highpass" || topology == "pi" || topology == "tee";
    QStringList kinds;
    for (const QString& row : rows) {
        if (!row.endsWith(QStringLiteral("|adattamento"))) {
            continue;
        }
        kinds << row.section(QLatin1Char('|'), 0, 0);
        const QString exact = row.section(QLatin1Char('|'), 2, 2);
        EXPECT_TRUE(lumped ? (exact.endsWith(QStringLiteral("H")) || exact.endsWith(QStringLiteral("F")))
                           : exact.contains(QStringLiteral(" mm (")))
            << topology << ": " << row.toStdString();
    }
    if (expected.isEmpty()) {
        ASSERT_EQ(kinds.size(), 2) << topology;
        EXPECT_TRUE(kinds.contains(QStringLiteral("L serie")) || kinds.contains(QStringLiteral("C serie"))) << topology;
    } else {
        EXPECT_EQ(kinds, expected) << topology;
    }
    // Every network is built with DC parts: blocks, bypasses or a bias feed.
    EXPECT_GT(rows.size(), kinds.size()) << topology;
}

// The networks window beside the real input and results windows.
class NetworksWindowTest : public Windows {
protected:
    void Design() {
        Form2* results = Match();
        ASSERT_NE(results, nullptr);
        Click(*results, "Command1");
        ASSERT_NE(m_document.Design(), nullptr);
        m_messages.clear();  // the design's own ("Yf non esiste" without feedback)
        m_window->Follow();
    }

    void Open() {
        m_window = std::make_unique<NetworksWindow>(AnalysisContext{
            m_document, [this](QWidget*, const QString& text) { m_messages.push_back(text.toStdString()); }});
        m_window->SetSaveFileChooser([this](QWidget*, const QString&, const QString&) { return m_savePath; });
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void Choose(const char* box, std::string_view value) {
        auto* combo = Find<QComboBox>(*m_window, box);
        const int index = combo->findData(QString::fromUtf8(value.data(), qsizetype(value.size())));
        ASSERT_GE(index, 0) << value;
        combo->setCurrentIndex(index);
    }
    void Type(const char* field, const QString& text) {
        auto* edit = Find<QLineEdit>(*m_window, field);
        edit->setText(text);
        emit edit->editingFinished();
    }

    // The element table's rows of one network ("ingresso", "uscita"), as "element|exact|bought|purpose".
    [[nodiscard]] QStringList Rows(const QString& network) const {
        const auto* table = Find<QTableWidget>(*m_window, "ElementsTable");
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->item(r, 0)->text() != network) {
                continue;
            }
            QStringList cells;
            for (int c = 1; c < table->columnCount(); ++c) {
                const QTableWidgetItem* item = table->item(r, c);
                cells << (item != nullptr ? item->text() : QString());
            }
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    std::unique_ptr<NetworksWindow> m_window;
    QString m_savePath;
};

// Each topology at both ports: the table shows its elements, matching parts in nH and pF for the lumped
// ones and lines in mm for the others, with the DC parts the board needs; the Smith charts draw the path
// that ends on the target; and the choice is the document's, so the response and the files follow it.
TEST_F(NetworksWindowTest, EachTopologyShowsItsElementsAndReachesTheDocument) {
    Open();
    Design();
    struct Expected {
        std::string_view topology;
        QStringList kinds;  // the matching elements from the termination
    };
    const Expected cases[] = {
        {"stub-quarter", {"linea serie", "stub in corto"}},
        {"open-stub-quarter", {"linea serie", "stub aperto"}},
        {"single-stub-short", {"stub in corto", "linea serie"}},
        {"single-stub-open", {"stub aperto", "linea serie"}},
        {"l-lowpass", {}},  // series L and shunt C, in the order the port needs
        {"l-highpass", {}},
        {"pi", {"C parallelo", "L serie", "C parallelo"}},
        {"tee", {"L serie", "C parallelo", "L serie"}},
    };
    ASSERT_EQ(std::size(cases), rf::TopologyNames().size()) << "a new topology wants a row here";
    for (const Expected& c : cases) {
        Choose("InputTopology", c.topology);
        Choose("OutputTopology", c.topology);
        EXPECT_EQ(m_document.Networks().inputTopology, c.topology);
        EXPECT_EQ(m_document.Networks().outputTopology, c.topology);
        ASSERT_TRUE(m_window->Report().has_value());
        EXPECT_TRUE(m_window->Report()->buildable) << c.topology << ": " << Label(*m_window, "Status").toStdString();
        for (const QString& network : {QStringLiteral("ingresso"), QStringLiteral("uscita")}) {
            ExpectElements(Rows(network), c.topology, c.kinds);
        }
        for (const char* chart : {"InputSmith", "OutputSmith"}) {
            const auto* smith = Find<SmithChart>(*m_window, chart);
            ASSERT_EQ(smith->Traces().size(), 1U) << c.topology;
            const std::vector<Cx>& path = smith->Traces().front().points;
            ASSERT_FALSE(path.empty());
            EXPECT_LT(std::abs(path.front()), 1e-12) << "from RE or RL, the chart's centre";
            for (const Cx& gamma : path) {
                ASSERT_LE(std::abs(gamma), 1 + 1e-9) << c.topology << ": lossless elements never leave the chart";
            }
            const auto& markers = smith->Markers();
            const auto target = std::find_if(markers.begin(), markers.end(), [](const SmithChart::Marker& m) {
                return m.label == QStringLiteral("obiettivo");
            });
            ASSERT_NE(target, markers.end());
            EXPECT_LT(std::abs(path.back() - target->gamma), 1e-9) << c.topology << ' ' << chart;
        }
    }
    EXPECT_TRUE(m_messages.empty()) << (m_messages.empty() ? "" : m_messages.front());
}

// Bought parts, their Q and the loaded Q reach the document; a Q that is not a number is refused and said.
TEST_F(NetworksWindowTest, PartChoicesReachTheDocument) {
    Open();
    Design();
    Choose("InputTopology", "pi");
    Choose("PartSeries", "E24");
    Type("InductorQ", QStringLiteral("50"));
    Type("CapacitorQ", QStringLiteral(""));
    Type("LoadedQ", QStringLiteral("8"));
    const NetworkChoices& chosen = m_document.Networks();
    EXPECT_EQ(chosen.series, rf::PartSeries::E24);
    ASSERT_TRUE(chosen.qL.has_value());
    EXPECT_EQ(*chosen.qL, 50.0);
    EXPECT_FALSE(chosen.qC.has_value()) << "empty is ideal";
    EXPECT_EQ(chosen.loadedQ, 8.0);
    // Bought in E24: the bill lists the series, and the gain as built differs from the design's.
    const auto* bom = Find<QTableWidget>(*m_window, "BomTable");
    ASSERT_GT(bom->rowCount(), 0);
    bool e24 = false;
    for (int r = 0; r < bom->rowCount(); ++r) {
        e24 = e24 || bom->item(r, 2)->text() == QStringLiteral("E24");
    }
    EXPECT_TRUE(e24);
    EXPECT_TRUE(Label(*m_window, "Gain").startsWith(QStringLiteral("GT di progetto ")));

    Type("InductorQ", QStringLiteral("tanto"));
    EXPECT_EQ(*m_document.Networks().qL, 50.0) << "a refused Q leaves the document's";
    EXPECT_TRUE(Label(*m_window, "Status").startsWith(QStringLiteral("Q induttori: serve un numero")));
}

// A Pi below the least loaded Q its resistance ratio needs designs nothing: the window says why, in the
// status line and in the port's row, draws no path, and offers no bill to save.
TEST_F(NetworksWindowTest, AnUnrealisableTopologyShowsItsMessage) {
    Open();
    Design();
    Choose("OutputTopology", "pi");
    Type("LoadedQ", QStringLiteral("0.1"));
    ASSERT_TRUE(m_window->Report().has_value());
    EXPECT_FALSE(m_window->Report()->buildable);
    const QString status = Label(*m_window, "Status");
    EXPECT_TRUE(status.startsWith(QStringLiteral("Rete d'uscita (pi): La rete a pi greco richiede un Q caricato")))
        << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    const QStringList rows = Rows(QStringLiteral("uscita"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.front().startsWith(QStringLiteral("non realizzabile: La rete a pi greco")))
        << rows.front().toStdString();
    EXPECT_FALSE(Rows(QStringLiteral("ingresso")).isEmpty()) << "the other port is still shown";
    EXPECT_TRUE(Find<SmithChart>(*m_window, "OutputSmith")->Traces().empty());
    EXPECT_FALSE(Find<QPushButton>(*m_window, "SaveBom")->isEnabled());
    EXPECT_FALSE(m_window->SaveBillOfMaterials());
}

// Opened before a design, the window says what it needs; a new design fills it, a change of the inputs
// greys it, and the next design refreshes it with the choices kept.
TEST_F(NetworksWindowTest, FollowsTheDesign) {
    Open();
    EXPECT_FALSE(m_window->Report().has_value());
    EXPECT_TRUE(Label(*m_window, "Status").startsWith(QStringLiteral("Prima completa il progetto")));
    Design();
    ASSERT_TRUE(m_window->Report().has_value());
    Choose("InputTopology", "l-lowpass");
    const QStringList before = Rows(QStringLiteral("ingresso"));
    ASSERT_FALSE(before.isEmpty());

    SetText(Input(), "Text14", QStringLiteral("600"));  // f0
    Match();
    m_window->Follow();
    EXPECT_TRUE(m_window->IsStale());
    EXPECT_TRUE(Find<QLabel>(*m_window, "StaleNote")->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("ingresso")), before) << "stale figures stay in sight";

    Design();
    EXPECT_FALSE(m_window->IsStale());
    EXPECT_EQ(m_document.Networks().inputTopology, "l-lowpass");
    EXPECT_NE(Rows(QStringLiteral("ingresso")), before) << "a new f0 gives new values";
}

// The bill of materials is written as the CSV the command line writes.
TEST_F(NetworksWindowTest, SavesTheBillOfMaterials) {
    Open();
    Design();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    m_savePath = dir.filePath(QStringLiteral("distinta"));
    ASSERT_TRUE(m_window->SaveBillOfMaterials());
    QFile file(m_savePath + QStringLiteral(".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), QStringLiteral("reference,value,unit,series,tolerance,purpose"));
    EXPECT_EQ(lines.size() - 1, Find<QTableWidget>(*m_window, "BomTable")->rowCount());
    EXPECT_TRUE(m_messages.empty()) << (m_messages.empty() ? "" : m_messages.front());
}

}  // namespace
}  // namespace adatta::ui
