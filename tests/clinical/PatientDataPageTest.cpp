// The patient form's "Datos" page built on its own, in a bare window over the patient file,
// without the form's other pages: what it does is its own, and what it changes elsewhere it
// only tells through its hooks.
#include "PatientFormFixture.h"

#include "clinical/PatientDataPage.h"

#include "framework/ControlSheet.h"

#include <gmock/gmock.h>

#include <optional>

namespace nidora::clinical {
namespace {

using data::MADRES;
using data::PACIENTES;
using framework::handled::GoOn;

// A window holding the one page, handing it its controls' acceptance as the form does.
class DataPageOnly final : public views::DataWindow {
public:
    explicit DataPageOnly(PatientDataPage::Hooks hooks)
        : DataWindow(QStringLiteral("PaginaDatos"), data::FileId::PACIENTES)
    {
        setCaption(QStringLiteral("Datos"));
        setSize(410, 250);
        auto& sheet = add<framework::SheetControl>(
            QStringLiteral("?SHEET2"), { 2, 2, 404, 244 }, framework::SheetControl::Style::Wizard);
        auto& tab = addIn<framework::TabControl>(sheet, QStringLiteral("?TAB9"), {}, QStringLiteral("Tab 9"));
        page_.emplace(*this, tab, record<PACIENTES>(), extras_, std::move(hooks));
    }

protected:
    void onOpened() override
    {
        DataWindow::onOpened();
        page_->opened();
        display();
    }
    int onAccepted(framework::Control& control) override
    {
        if (const int result = DataWindow::onAccepted(control); result != GoOn)
            return result;
        return page_->accepted(control).value_or(GoOn);
    }

private:
    PatientExtras extras_;
    std::optional<PatientDataPage> page_;
};

class PatientDataPageTest : public test::PatientFormTest {
protected:
    // The page over the stored patient with this code.
    void openPage(std::int32_t code)
    {
        ended = false;
        driver.start([this, code] {
            data::Dictionary& data = views::threadDictionary();
            data.buffer<PACIENTES>().CODIGO = code;
            data.relation<PACIENTES>().open();
            data.access<PACIENTES>().fetch(data.access<PACIENTES>().key("PAC:KCODIGO"));
            DataPageOnly(PatientDataPage::Hooks { .refreshForm = [this] { ++refreshes; },
                             .vaccinationsAdded = [this] { ++vaccinationsAdded; },
                             .notesEdited = [this] { ++notesEdited; } })
                .run();
            data.relation<PACIENTES>().close();
            ended = true;
        });
        ASSERT_NE(driver.window(QStringLiteral("Datos")), nullptr);
    }

    int refreshes = 0;
    int vaccinationsAdded = 0;
    int notesEdited = 0;
};

TEST_F(PatientDataPageTest, AMothersNameTakesHerAddressAndAsksTheFormToShowHerAgain)
{
    MADRES mother;
    mother.NOMBRE = QStringLiteral("Gómez, Marta");
    mother.DOMICILIO = QStringLiteral("Calle de la Madre 1");
    mother.TELEFONO = QStringLiteral("4321-0000");
    store(mother);
    store(test::patient(1, "Pérez, Ana"));
    openPage(1);
    EXPECT_EQ(shown(QStringLiteral("?PAC:NOMBRE")), "Pérez, Ana");

    driver.type(QStringLiteral("?PAC:MADRE"), QStringLiteral("Gómez, Marta"));
    driver.accept(QStringLiteral("?PAC:MADRE"));
    EXPECT_EQ(shown(QStringLiteral("?PAC:DOMICILIO")), "Calle de la Madre 1");
    EXPECT_EQ(shown(QStringLiteral("?PAC:TELEFONO")), "4321-0000");
    EXPECT_EQ(refreshes, 1);

    driver.type(QStringLiteral("?AUXNOTA1"), QStringLiteral("Alergia"));
    driver.accept(QStringLiteral("?AUXNOTA1"));
    EXPECT_EQ(notesEdited, 1);
    EXPECT_EQ(vaccinationsAdded, 0);

    driver.close(QStringLiteral("Datos"));
    ASSERT_TRUE(driver.runUntil([this] { return ended; }));
}

} // namespace
} // namespace nidora::clinical
