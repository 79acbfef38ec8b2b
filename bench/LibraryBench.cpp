// The medical library's tree over a large library (200 topics of 10 titles, each title with 10
// articles: 2,000 titles and 20,000 articles, every article with a link and a description) must
// open under 200 ms and open a topic under 50 ms: for the tree's rows alone, and through the
// real window on its own logical thread (from the start of its procedure to its rows painted;
// from a topic's expander clicked to its titles painted).
#include "GeneratedPractice.h"
#include "WindowBench.h"

#include "data/records/ReferenceRecords.h"
#include "practice/Biblioteca.h"
#include "practice/LibraryTree.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

using namespace nidora;
using data::FileId;

constexpr int kTopics = 200;
constexpr int kTitlesPerTopic = 10;
constexpr int kArticlesPerTitle = 10;

QString topicName(int topic)
{
    return QStringLiteral("Tema %1").arg(topic, 3, 10, QChar(u'0'));
}

QString titleName(int title)
{
    return QStringLiteral("Título %1").arg(title, 2, 10, QChar(u'0'));
}

struct GeneratedLibrary {
    GeneratedLibrary()
    {
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        bench::fill(
            FileId::TEMAS, kTopics,
            [](std::int32_t i) {
                data::TEMAS t;
                t.TEMA = topicName(i);
                return t;
            },
            "topics");
        bench::fill(
            FileId::TITULOS, kTopics * kTitlesPerTopic,
            [](std::int32_t i) {
                data::TITULOS t;
                t.TEMA = topicName(1 + (i - 1) / kTitlesPerTopic);
                t.TITULO = titleName(1 + (i - 1) % kTitlesPerTopic);
                return t;
            },
            "titles");
        bench::fill(
            FileId::ARTICULOS, kTopics * kTitlesPerTopic * kArticlesPerTitle,
            [](std::int32_t i) {
                const int title = (i - 1) / kArticlesPerTitle;
                data::ARTICULOS a;
                a.TEMA = topicName(1 + title / kTitlesPerTopic);
                a.TITULO = titleName(1 + title % kTitlesPerTopic);
                a.ARTICULO = QStringLiteral("Artículo %1").arg(i);
                a.LINK1 = QStringLiteral("documentos/articulo%1.pdf").arg(i);
                a.NOTAS1 = QString(400, u'x');
                return a;
            },
            "articles");
        data::DataFile::createEmpty(data::fileDesc(FileId::TABENFERMED));
    }
    ~GeneratedLibrary() { QDir::setCurrent(previous); }
    GeneratedLibrary(const GeneratedLibrary&) = delete;
    GeneratedLibrary& operator=(const GeneratedLibrary&) = delete;

    QTemporaryDir folder;
    QString previous;
};

// The library with a Dictionary of its own over it, as one logical thread has, its files open.
struct Library {
    Library() { dictionary->relation(FileId::TEMAS).open(); }
    ~Library() { dictionary->relation(FileId::TEMAS).close(); }

    GeneratedLibrary generated;
    core::ErrorManager errors;
    std::unique_ptr<data::Dictionary> dictionary = std::make_unique<data::Dictionary>(errors);
};

Library& library()
{
    static Library shared;
    return shared;
}

void TreeLoad(benchmark::State& state)
{
    Library& l = library();
    for (auto _ : state) {
        practice::LibraryTree tree(*l.dictionary);
        tree.load();
        benchmark::DoNotOptimize(tree.rowCount());
    }
}
BENCHMARK(TreeLoad)->Unit(benchmark::kMillisecond);

// A topic in the middle opened, one an iteration; closing it again is not timed.
void TreeOpenTopic(benchmark::State& state)
{
    Library& l = library();
    practice::LibraryTree tree(*l.dictionary);
    tree.load();
    const int row = 1 + kTopics / 2;
    for (auto _ : state) {
        const bench::Clock::time_point start = bench::Clock::now();
        tree.open(row);
        bench::seconds(state, start);
        tree.close(row);
    }
}
BENCHMARK(TreeOpenTopic)->UseManualTime()->Unit(benchmark::kMillisecond);

// One library window on a logical thread of its own, for as long as the object lives.
struct OpenLibrary {
    QTreeWidgetItem* topic(int n) const { return tree->topLevelItem(0)->child(n); }

    bench::WindowOnThread window { [] { practice::Biblioteca(); }, 25'000,
        []() -> QWidget* {
            for (QWidget* each : QApplication::allWidgets()) {
                auto* shown = qobject_cast<QTreeWidget*>(each);
                if (shown && shown->objectName() == QStringLiteral("?RELTREE") && shown->isVisible()
                    && shown->topLevelItemCount() > 0 && shown->topLevelItem(0)->childCount() == kTopics)
                    return shown;
            }
            return nullptr;
        } };
    QTreeWidget* tree = static_cast<QTreeWidget*>(window.widget());
};

void WindowToTree(benchmark::State& state)
{
    library();
    for (auto _ : state) {
        const bench::Clock::time_point start = bench::Clock::now();
        const OpenLibrary shown;
        bench::seconds(state, start);
    }
}
BENCHMARK(WindowToTree)->UseManualTime()->Unit(benchmark::kMillisecond);

// A topic's expander clicked, to its titles painted; closing it again is not timed.
void WindowExpandTopic(benchmark::State& state)
{
    library();
    OpenLibrary shown;
    const int topic = kTopics / 2;
    for (auto _ : state) {
        const bench::Clock::time_point start = bench::Clock::now();
        shown.tree->expandItem(shown.topic(topic));
        shown.window.settle();
        bench::seconds(state, start);
        if (shown.topic(topic)->childCount() != kTitlesPerTopic)
            state.SkipWithError("the topic did not open");
        shown.tree->collapseItem(shown.topic(topic));
        shown.window.settle();
    }
}
BENCHMARK(WindowExpandTopic)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return nidora::bench::runWindowBenchmarks(argc, argv);
}
