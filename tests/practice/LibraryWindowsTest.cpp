/*
 * Drives the library window that Biblioteca opens. It is a tree with a TEMAS heading, topics under
 * the heading, titles under topics and articles under titles. Entries are edited through Insert,
 * Change and Delete buttons, a context menu and double clicks, which open the form for the
 * highlighted level. The fixture runs Biblioteca on a driver thread and reads the tree back as
 * indented text rows, so each test compares what the user sees after an action with the records in
 * TEMAS, TITULOS and ARTICULOS. Article-form tests install file-chooser and shell-launcher doubles
 * that record what they were asked.
 */
#include "views/RecordWindowsTest.h"

#include "support/QStringPrinter.h"

#include "platform/FileChooserDouble.h"
#include "platform/ShellLauncherDouble.h"

#include "framework/KeyCodes.h"
#include "framework/ThreadContext.h"
#include "practice/Biblioteca.h"
#include "practice/Procedures.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include <gmock/gmock.h>

namespace nidora::practice {
namespace {

using data::ARTICULOS;
using data::TEMAS;
using data::TITULOS;
using nidora::test::article;
using nidora::test::title;
using nidora::test::topic;
using testing::ElementsAre;

// The window title the library opens under, used both to find it and to close it.
const QString kLibrary = QStringLiteral("Bibliioteca");

class LibraryWindowsTest : public views::test::RecordWindowsTest {
protected:
    // ended turns true once Biblioteca returns, which closeLibrary waits for. thread keeps the id
    // that later tests use to post events to the library.
    void startLibrary()
    {
        thread = driver.start([this] {
            Biblioteca();
            ended = true;
        });
        ASSERT_NE(driver.window(kLibrary), nullptr);
    }
    void closeLibrary()
    {
        driver.close(kLibrary);
        ASSERT_TRUE(driver.runUntil([this] { return ended; }));
    }

    QTreeWidget* tree() const { return qobject_cast<QTreeWidget*>(driver.find(QStringLiteral("?RELTREE"))); }
    // The rows as the tree shows them: indented by depth, "+" before a closed entry that can be
    // opened, "-" before an open one.
    QStringList rows() const
    {
        QStringList lines;
        // The iterator also visits children of collapsed items. So the expected rows below show
        // that the window holds no child items under a closed entry.
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            const QTreeWidgetItem* item = *it;
            int depth = 0;
            for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
                ++depth;
            QString mark; // none on the heading, which has no expander
            // An open entry with children gets "-". An entry that shows an expander gets "+". A
            // childless entry gets no mark, as Cardiología has none until it gains a title and
            // then shows "+".
            if (depth > 0 && item->childCount() > 0 && item->isExpanded())
                mark = QStringLiteral("- ");
            else if (depth > 0 && item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
                mark = QStringLiteral("+ ");
            // Two spaces per level, so an article under a title under a topic starts with six
            // spaces.
            lines << QString(2 * depth, u' ') + mark + item->text(0);
        }
        return lines;
    }
    QString highlighted() const
    {
        const QTreeWidgetItem* current = tree()->currentItem();
        return current ? current->text(0) : QString();
    }
    QTreeWidgetItem* item(const char* text) const
    {
        // The match is exact and recursive: the text must match in case too, and it may sit at any
        // depth.
        const QList<QTreeWidgetItem*> found
            = tree()->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
        // Each name in these tests appears once. A missing or repeated name fails here, and then a
        // null or the first match is returned.
        EXPECT_EQ(found.size(), 1) << text;
        return found.value(0);
    }
    // As a click on the row does.
    void highlight(const char* text)
    {
        tree()->setCurrentItem(item(text));
        // settle lets the window react to the change before the next step reads the tree; the
        // other actions do the same.
        driver.settle();
    }
    // As a click on the row's expander does.
    void expand(const char* text)
    {
        tree()->expandItem(item(text));
        driver.settle();
    }
    void collapse(const char* text)
    {
        tree()->collapseItem(item(text));
        driver.settle();
    }
    void doubleClick(const char* text)
    {
        // Highlighting first makes the row current, as a real first click would. Only then is the
        // double-click event sent to the viewport at the row's centre.
        highlight(text);
        const QPoint at = tree()->visualItemRect(item(text)).center();
        QMouseEvent click(QEvent::MouseButtonDblClick, at, tree()->viewport()->mapToGlobal(at),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree()->viewport(), &click);
        driver.settle();
    }
    QString text(const char* name) const
    {
        // Line edits are compared trimmed. The marker text makes a wrong control name fail the
        // comparison instead of dereferencing a null.
        if (auto* entry = qobject_cast<QLineEdit*>(driver.find(QString::fromUtf8(name))))
            return entry->text().trimmed();
        if (auto* box = qobject_cast<QPlainTextEdit*>(driver.find(QString::fromUtf8(name))))
            return box->toPlainText();
        return QStringLiteral("<no such control>");
    }
    // Fills the form's entry and presses its OK.
    void typeAndOk(const char* name, const char* typed)
    {
        driver.type(QString::fromUtf8(name), QString::fromUtf8(typed));
        driver.click(QStringLiteral("?OK"));
    }

    // Pediatría holds two titles, Vacunas with an article; Cardiología holds nothing.
    void layOutLibrary()
    {
        store(topic("Cardiología"));
        store(topic("Pediatría"));
        store(title("Pediatría", "Nutrición"));
        store(title("Pediatría", "Vacunas"));
        store(article("Pediatría", "Vacunas", "Calendario"));
    }

    // The id returned by driver.start, used to reach the library's event queue.
    int thread = 0;
    bool ended = false;
};

TEST_F(LibraryWindowsTest, TheFirstTopicIsAddedOnTheHeadingAndHighlighted)
{
    startLibrary();
    // An empty library shows only the heading, highlighted, so Insert there adds a topic.
    EXPECT_THAT(rows(), ElementsAre("TEMAS"));
    EXPECT_EQ(highlighted(), QStringLiteral("TEMAS"));
    driver.click(QStringLiteral("?INSERT"));
    ASSERT_NE(driver.window(QStringLiteral("Nuevo Tema")), nullptr);
    // OK closes the form, and the new topic appears under the heading with the highlight on it.
    typeAndOk("?TEM:TEMA", "Pediatría");
    EXPECT_EQ(driver.window(QStringLiteral("Nuevo Tema")), nullptr);
    EXPECT_THAT(rows(), ElementsAre("TEMAS", "  Pediatría"));
    EXPECT_EQ(highlighted(), QStringLiteral("Pediatría"));
    ASSERT_EQ(all<TEMAS>().size(), 1u);
    EXPECT_EQ(all<TEMAS>()[0].TEMA, QStringLiteral("Pediatría"));
    closeLibrary();
}

TEST_F(LibraryWindowsTest, EachLevelAddsTheEntryBelowIt)
{
    layOutLibrary();
    startLibrary();
    // Pediatría holds titles and shows "+"; Cardiología holds none and shows no mark.
    EXPECT_THAT(rows(), ElementsAre("TEMAS", "  Cardiología", "  + Pediatría"));

    // A title on a topic: the form shows its topic.
    highlight("Cardiología");
    driver.click(QStringLiteral("?INSERT"));
    ASSERT_NE(driver.window(QStringLiteral("Nuevo Título")), nullptr);
    EXPECT_EQ(text("?TIT:TEMA"), QStringLiteral("Cardiología"));
    // The topic comes from the highlighted row and cannot be typed over.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(driver.find(QStringLiteral("?TIT:TEMA")))->isReadOnly());
    typeAndOk("?TIT:TITULO", "Soplos");
    EXPECT_EQ(all<TITULOS>().back().TEMA, QStringLiteral("Cardiología"));
    EXPECT_EQ(all<TITULOS>().back().TITULO, QStringLiteral("Soplos"));
    // Cardiología now holds a title, so it gains a "+", but it stays closed.
    EXPECT_THAT(rows(), ElementsAre("TEMAS", "  + Cardiología", "  + Pediatría"));

    // An article on an article row goes under that article's title, which stays open.
    expand("Pediatría");
    expand("Vacunas");
    highlight("Calendario");
    driver.click(QStringLiteral("?INSERT"));
    // The article form's window is also named Nuevo Título. Its topic and title come from the
    // highlighted article.
    ASSERT_NE(driver.window(QStringLiteral("Nuevo Título")), nullptr);
    EXPECT_EQ(text("?ART:TEMA"), QStringLiteral("Pediatría"));
    EXPECT_EQ(text("?ART:TITULO"), QStringLiteral("Vacunas"));
    typeAndOk("?ART:ARTICULO", "Esquema nacional");
    // The new article appears after Calendario under Vacunas. Vacunas stays open and the new row
    // takes the highlight.
    EXPECT_THAT(rows(),
        ElementsAre("TEMAS", "  + Cardiología", "  - Pediatría", "    Nutrición", "    - Vacunas",
            "      Calendario", "      Esquema nacional"));
    EXPECT_EQ(highlighted(), QStringLiteral("Esquema nacional"));

    // An article on a title row.
    highlight("Nutrición");
    driver.click(QStringLiteral("?INSERT"));
    typeAndOk("?ART:ARTICULO", "Lactancia");
    // Inserting on a title row makes an article of that title.
    const ARTICULOS added = all<ARTICULOS>().back();
    EXPECT_EQ(added.TEMA, QStringLiteral("Pediatría"));
    EXPECT_EQ(added.TITULO, QStringLiteral("Nutrición"));
    EXPECT_EQ(added.ARTICULO, QStringLiteral("Lactancia"));
    closeLibrary();
}

TEST_F(LibraryWindowsTest, OpeningAndClosingByKeysAndExpandersKeepTheInnerEntriesOpen)
{
    layOutLibrary();
    startLibrary();
    highlight("Pediatría");
    // Ctrl+Right on a closed topic opens one level: its titles appear, Vacunas is still closed,
    // and the highlight stays on the topic.
    driver.pressKey(QStringLiteral("?RELTREE"), keys::withCtrl(keys::Right));
    EXPECT_THAT(
        rows(), ElementsAre("TEMAS", "  Cardiología", "  - Pediatría", "    Nutrición", "    + Vacunas"));
    EXPECT_EQ(highlighted(), QStringLiteral("Pediatría"));
    // Opening by the expander moves the highlight onto the opened row.
    expand("Vacunas");
    EXPECT_EQ(highlighted(), QStringLiteral("Vacunas"));
    // Collapsing the topic removes its rows and moves the highlight up to the topic itself.
    collapse("Pediatría");
    EXPECT_THAT(rows(), ElementsAre("TEMAS", "  Cardiología", "  + Pediatría"));
    EXPECT_EQ(highlighted(), QStringLiteral("Pediatría"));
    // Reopening the topic opens Vacunas again, because Vacunas was open when the topic was closed.
    driver.pressKey(QStringLiteral("?RELTREE"), keys::withCtrl(keys::Right));
    const QStringList open { "TEMAS", "  Cardiología", "  - Pediatría", "    Nutrición", "    - Vacunas",
        "      Calendario" };
    EXPECT_EQ(rows(), open);
    driver.pressKey(QStringLiteral("?RELTREE"), keys::withCtrl(keys::Left));
    EXPECT_THAT(rows(), ElementsAre("TEMAS", "  Cardiología", "  + Pediatría"));
    closeLibrary();
}

TEST_F(LibraryWindowsTest, ATopicWithTitlesAndArticlesCannotBeDeletedAndTheTreeStaysAsItWas)
{
    layOutLibrary();
    startLibrary();
    expand("Pediatría");
    // The rows with Pediatría open are saved to check that a refused delete leaves the tree
    // unchanged.
    const QStringList before = rows();
    highlight("Pediatría");
    driver.click(QStringLiteral("?DELETE"));
    ASSERT_NE(driver.window(QStringLiteral("Borrar Tema?")), nullptr);
    driver.click(QStringLiteral("?OK"));
    // OK is refused with a message naming ARTICULOS, the file holding a record under the topic.
    // The form stays open so it can be cancelled.
    ASSERT_TRUE(driver.answer(QStringLiteral("referenced from the file ARTICULOS."), QStringLiteral("OK")));
    ASSERT_NE(driver.window(QStringLiteral("Borrar Tema?")), nullptr) << "the form stays for a cancel";
    driver.click(QStringLiteral("?CANCEL"));
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(all<TEMAS>().size(), 2u);
    EXPECT_EQ(all<TITULOS>().size(), 2u);

    // A title with an article is held by it too; one without is deleted.
    highlight("Vacunas");
    driver.click(QStringLiteral("?DELETE"));
    ASSERT_NE(driver.window(QStringLiteral("Borrar Título")), nullptr);
    driver.click(QStringLiteral("?OK"));
    ASSERT_TRUE(driver.answer(QStringLiteral("referenced from the file ARTICULOS."), QStringLiteral("OK")));
    driver.click(QStringLiteral("?CANCEL"));
    // Nutrición has no article, so its delete goes through without a message, and Pediatría keeps
    // only Vacunas.
    highlight("Nutrición");
    driver.click(QStringLiteral("?DELETE"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_THAT(rows(), ElementsAre("TEMAS", "  Cardiología", "  - Pediatría", "    + Vacunas"));
    EXPECT_EQ(all<TITULOS>().size(), 1u);
    closeLibrary();
}

TEST_F(LibraryWindowsTest, RenamesReachTheEntriesBelowAndTheTreeKeepsItsOpenEntries)
{
    layOutLibrary();
    startLibrary();
    expand("Pediatría");
    expand("Vacunas");
    highlight("Pediatría");
    driver.click(QStringLiteral("?CHANGE"));
    ASSERT_NE(driver.window(QStringLiteral("Cambiar Tema")), nullptr);
    EXPECT_EQ(text("?TEM:TEMA"), QStringLiteral("Pediatría"));
    typeAndOk("?TEM:TEMA", "Neonatología");
    // The renamed topic keeps its open state, and Vacunas under it stays open.
    EXPECT_THAT(rows(),
        ElementsAre("TEMAS", "  Cardiología", "  - Neonatología", "    Nutrición", "    - Vacunas",
            "      Calendario"));
    EXPECT_EQ(highlighted(), QStringLiteral("Neonatología"));
    // The rename reaches every title and the article stored under the old topic name.
    for (const TITULOS& each : all<TITULOS>())
        EXPECT_EQ(each.TEMA, QStringLiteral("Neonatología"));
    EXPECT_EQ(all<ARTICULOS>()[0].TEMA, QStringLiteral("Neonatología"));

    // A double click changes the row it is on.
    doubleClick("Vacunas");
    ASSERT_NE(driver.window(QStringLiteral("Cambiar Título")), nullptr);
    typeAndOk("?TIT:TITULO", "Inmunizaciones");
    // Inmunizaciones now comes before Nutrición with Calendario still open under it, so titles are
    // reordered by name after a rename.
    EXPECT_THAT(rows(),
        ElementsAre("TEMAS", "  Cardiología", "  - Neonatología", "    - Inmunizaciones", "      Calendario",
            "    Nutrición"));
    EXPECT_EQ(highlighted(), QStringLiteral("Inmunizaciones"));
    EXPECT_EQ(all<ARTICULOS>()[0].TITULO, QStringLiteral("Inmunizaciones"));
    closeLibrary();
}

TEST_F(LibraryWindowsTest, TheHeadingCanOnlyBeAddedToAndTheMenuDoesWhatTheButtonsDo)
{
    layOutLibrary();
    startLibrary();
    // With only the heading highlighted, Change and Delete open no form and no modal box.
    for (const char* button : { "?CHANGE", "?DELETE" }) {
        driver.click(QString::fromUtf8(button));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(driver.window(QStringLiteral("Cambiar Tema")), nullptr) << button;
        EXPECT_EQ(driver.window(QStringLiteral("Borrar Tema?")), nullptr) << button;
    }
    highlight("Cardiología");
    // A right click at a fixed point of the viewport while Cardiología is highlighted. The menu is
    // then found as the visible QMenu among the top-level widgets.
    QContextMenuEvent click(
        QContextMenuEvent::Mouse, QPoint(5, 5), tree()->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(tree()->viewport(), &click);
    driver.settle();
    QMenu* menu = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QMenu*>(top); shown && shown->isVisible())
            menu = shown;
    ASSERT_NE(menu, nullptr);
    EXPECT_THAT(entries(*menu), ElementsAre("&Agregar", "&Cambiar", "&Borrar"));
    // The second entry, Cambiar, opens the same form the Change button opens for the highlighted
    // topic.
    menu->actions()[1]->trigger();
    menu->close();
    driver.settle();
    ASSERT_NE(driver.window(QStringLiteral("Cambiar Tema")), nullptr);
    driver.click(QStringLiteral("?CANCEL"));
    closeLibrary();
}

// The highlighted row number is kept over a rebuild that finds no entry to highlight: after
// the last row is deleted it comes back onto the tree.
TEST_F(LibraryWindowsTest, DeletingTheLastRowLeavesTheHighlightOnTheRowNowLast)
{
    store(topic("Cardiología"));
    store(topic("Pediatría"));
    startLibrary();
    highlight("Pediatría");
    driver.click(QStringLiteral("?DELETE"));
    driver.click(QStringLiteral("?OK"));
    EXPECT_THAT(rows(), ElementsAre("TEMAS", "  Cardiología"));
    EXPECT_EQ(highlighted(), QStringLiteral("Cardiología"));
    // Cardiología is now the last row and highlighted. Deleting it too leaves only the heading,
    // where the highlight returns.
    driver.click(QStringLiteral("?DELETE"));
    ASSERT_NE(driver.window(QStringLiteral("Borrar Tema?")), nullptr);
    driver.click(QStringLiteral("?OK"));
    EXPECT_THAT(rows(), ElementsAre("TEMAS"));
    EXPECT_EQ(highlighted(), QStringLiteral("TEMAS"));
    EXPECT_TRUE(all<TEMAS>().empty());
    closeLibrary();
}

TEST_F(LibraryWindowsTest, ADuplicateOrABlankNameIsRefusedAndTheFormStaysOpen)
{
    layOutLibrary();
    startLibrary();
    highlight("Pediatría");
    driver.click(QStringLiteral("?INSERT"));
    // The duplicate check ignores case: VACUNAS is refused because Vacunas already exists under
    // Pediatría.
    typeAndOk("?TIT:TITULO", "VACUNAS");
    ASSERT_TRUE(driver.answer(QStringLiteral("duplicate entry"), QStringLiteral("OK")));
    ASSERT_NE(driver.window(QStringLiteral("Nuevo Título")), nullptr);
    // A name made only of spaces counts as blank and gets its own message. Each refusal leaves the
    // form open.
    typeAndOk("?TIT:TITULO", "  ");
    ASSERT_TRUE(driver.answer(QStringLiteral("Escriba el título."), QStringLiteral("OK")));
    ASSERT_NE(driver.window(QStringLiteral("Nuevo Título")), nullptr);
    driver.click(QStringLiteral("?CANCEL"));
    EXPECT_EQ(all<TITULOS>().size(), 2u);

    highlight("TEMAS");
    driver.click(QStringLiteral("?INSERT"));
    // OK on an empty topic form is refused too, and neither file gains a record.
    driver.click(QStringLiteral("?OK"));
    ASSERT_TRUE(driver.answer(QStringLiteral("Escriba el nombre del tema."), QStringLiteral("OK")));
    driver.click(QStringLiteral("?CANCEL"));
    EXPECT_EQ(all<TEMAS>().size(), 2u);
    closeLibrary();
}

TEST_F(LibraryWindowsTest, WhatAnotherStationAddedShowsWhenTheWindowGainsTheFocus)
{
    layOutLibrary();
    startLibrary();
    highlight("Pediatría");
    // Stored outside the window, as another station would store it. It shows only after a
    // GainFocus event is posted to the library's thread, and the highlight stays on Pediatría.
    store(topic("Alergias"));
    scheduler.find(thread)->events().post(
        framework::ThreadEvent { framework::event::GainFocus, nullptr, {} });
    driver.settle();
    EXPECT_THAT(rows(), ElementsAre("TEMAS", "  Alergias", "  Cardiología", "  + Pediatría"));
    EXPECT_EQ(highlighted(), QStringLiteral("Pediatría"));
    closeLibrary();
}

// Stores one article with all five links and notes filled, guia1.pdf to guia5.pdf and Notas 1 to
// Notas 5. This lets a test check that fields the form leaves alone are written back unchanged.
class ArticleFormTest : public LibraryWindowsTest {
protected:
    ArticleFormTest()
    {
        ARTICULOS full = article("Pediatría", "Vacunas", "Calendario");
        QString* links[] = { &full.LINK1, &full.LINK2, &full.LINK3, &full.LINK4, &full.LINK5 };
        QString* notes[] = { &full.NOTAS1, &full.NOTAS2, &full.NOTAS3, &full.NOTAS4, &full.NOTAS5 };
        for (int n = 0; n < 5; ++n) {
            *links[n] = QStringLiteral("guia%1.pdf").arg(n + 1);
            *notes[n] = QStringLiteral("Notas %1").arg(n + 1);
        }
        store(topic("Pediatría"));
        store(title("Pediatría", "Vacunas"));
        store(full);
    }
    // The article form is reached by opening both levels and double-clicking the article row. Its
    // window is named Cambiar Título.
    void openArticle()
    {
        startLibrary();
        expand("Pediatría");
        expand("Vacunas");
        doubleClick("Calendario");
        ASSERT_NE(driver.window(QStringLiteral("Cambiar Título")), nullptr);
    }

    // Each double is declared before its Override. Members are destroyed in reverse order, so each
    // override ends while its double still exists.
    nidora::test::FileChooserDouble chooser;
    platform::FileChooserService::Override useChooser { chooser };
    nidora::test::ShellLauncherDouble shell;
    platform::ShellLauncherService::Override useShell { shell };
};

TEST_F(ArticleFormTest, TheLookUpsFillTheirOwnLinkAndTheHiddenLinksSurviveTheChange)
{
    openArticle();
    EXPECT_EQ(text("?ART:LINK2"), QStringLiteral("guia2.pdf"));
    EXPECT_EQ(text("?ART:NOTAS3"), QStringLiteral("Notas 3"));
    driver.type(QStringLiteral("?ART:ARTICULO"), QStringLiteral("Calendario 2024"));
    // With no answer set, the chooser acts as a cancelled dialog. It was asked with no title and
    // an all-files filter.
    driver.click(QStringLiteral("?LOOKUPFILE:2"));
    EXPECT_EQ(chooser.askedTitle, QString());
    EXPECT_EQ(chooser.askedFilter.name, QStringLiteral("All Files"));
    EXPECT_THAT(chooser.askedFilter.patterns, ElementsAre("*.*"));
    EXPECT_EQ(text("?ART:LINK2"), QStringLiteral("guia2.pdf")) << "a cancelled dialog keeps its link";
    EXPECT_EQ(text("?ART:ARTICULO"), QStringLiteral("Calendario 2024")) << "what was typed stays";
    // A 156-character path, 6 characters for /docs/ plus 150, is cut to its first 120 characters,
    // both in the link field and in the stored record.
    chooser.answer = QStringLiteral("/docs/") + QString(150, u'x');
    driver.click(QStringLiteral("?LOOKUPFILE:3"));
    EXPECT_EQ(text("?ART:LINK3"), chooser.answer.left(120));
    driver.click(QStringLiteral("?OK"));
    ASSERT_EQ(driver.window(QStringLiteral("Cambiar Título")), nullptr);

    // The typed name, the chosen link 3 and every untouched link and note reach the record, and
    // the tree shows the new name.
    const ARTICULOS stored = all<ARTICULOS>()[0];
    EXPECT_EQ(stored.ARTICULO, QStringLiteral("Calendario 2024"));
    EXPECT_THAT(
        (std::vector<QString> { stored.LINK1, stored.LINK2, stored.LINK3, stored.LINK4, stored.LINK5 }),
        ElementsAre("guia1.pdf", "guia2.pdf", chooser.answer.left(120), "guia4.pdf", "guia5.pdf"));
    EXPECT_THAT(
        (std::vector<QString> { stored.NOTAS1, stored.NOTAS2, stored.NOTAS3, stored.NOTAS4, stored.NOTAS5 }),
        ElementsAre("Notas 1", "Notas 2", "Notas 3", "Notas 4", "Notas 5"));
    EXPECT_EQ(highlighted(), QStringLiteral("Calendario 2024"));
    closeLibrary();
}

TEST_F(ArticleFormTest, VerArticuloOpensItsLinkOrSaysWhyItCannot)
{
    // An empty guia1.pdf in the scratch folder gives link 1 a file to find; guia2.pdf is never
    // created.
    QFile document(scratch.filePath("guia1.pdf"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    openArticle();
    driver.type(QStringLiteral("?ART:LINK3"), QStringLiteral("https://example.org/vacunas"));
    // BUTTON4 opens link 1 and BUTTON4:3 opens link 3, without saving the form. The file is handed
    // over as a local file URL with its absolute path, and the web address as typed.
    driver.click(QStringLiteral("?BUTTON4"));
    driver.click(QStringLiteral("?BUTTON4:3"));
    ASSERT_EQ(shell.handed.size(), 2u);
    EXPECT_EQ(shell.handed[0], QUrl::fromLocalFile(QFileInfo(document).absoluteFilePath()));
    EXPECT_EQ(shell.handed[1], QUrl(QStringLiteral("https://example.org/vacunas")));
    // A link naming no existing file is reported, and nothing more is handed to the shell.
    driver.click(QStringLiteral("?BUTTON4:2"));
    EXPECT_TRUE(driver.answer(QStringLiteral("File not found\nguia2.pdf"), QStringLiteral("OK")));
    EXPECT_EQ(shell.handed.size(), 2u);
    driver.click(QStringLiteral("?CANCEL"));
    EXPECT_EQ(all<ARTICULOS>()[0].LINK3, QStringLiteral("guia3.pdf")) << "cancelled: nothing written";
    closeLibrary();
}

// Procedures are looked up by name, and the library must be registered exactly once as Biblioteca.
TEST(LibraryProcedures, TheFrameFindsTheLibraryByItsName)
{
    EXPECT_EQ(procedures().count(QStringLiteral("Biblioteca")), 1u);
}

} // namespace
} // namespace nidora::practice
