// The two tabs of the consultation form: "General", with the date and reason, the growth and
// vital signs, symptoms and medication, the studies ordered, the diagnoses and the notes; and
// "Honorarios", the fee and its invoice.
#include "clinical/UpdateCONSULTAS.h"

#include "clinical/ConsultationLookups.h"

#include "framework/ControlEdits.h"
#include "framework/ControlShapes.h"
#include "framework/ControlSheet.h"
#include "views/DecimalField.h"
#include "views/ListColumns.h"

namespace nidora::clinical {
namespace {

using framework::Control;
using framework::DialogRect;
using framework::EntryControl;
using framework::PromptControl;
using framework::StringControl;

// The reason is a MOT:MOTIVO: the entry holds all of it, though it shows 20 characters' room.
constexpr int kReasonLength = 25;

} // namespace

// Builds the first tab in reading order: patient heading and age, date and reason, the boxed
// growth and vital-sign measures, symptoms and medication, the studies list, both diagnoses with
// the lookup button, and the notes; each entry and combo made here is pushed onto themed_.
void ConsultationForm::addGeneralPage(framework::SheetControl& sheet)
{
    auto& page = addIn<framework::TabControl>(sheet, QStringLiteral("?TAB1"), {}, QStringLiteral("General"));
    // The prompt of a field, named after it.
    const auto prompt = [&](const char* text, const char* field, const DialogRect& at) -> PromptControl& {
        return addIn<PromptControl>(
            page, QString::fromLatin1(field) + QStringLiteral(":Prompt"), at, QString::fromUtf8(text));
    };
    // Texts and icons that only decorate, numbered as the description numbers them.
    int labels = 0;
    // Each call takes the next number, so the first label is ?STRING1; measure's unit labels use
    // the same counter, so the numbers follow the order of the calls below.
    const auto label = [&](const char* text, const DialogRect& at) -> StringControl& {
        return addIn<StringControl>(
            page, QStringLiteral("?STRING%1").arg(++labels), at, QString::fromUtf8(text));
    };
    int icons = 0;
    // Icons are counted the same way, each in a 10 by 10 box; this page adds three before
    // addStudies, which adds ?IMAGE4 itself.
    const auto icon = [&](const char* file, int x, int y) {
        addIn<framework::ImageControl>(
            page, QStringLiteral("?IMAGE%1").arg(++icons), { x, y, 10, 10 }, QString::fromLatin1(file));
    };
    // An entry with its prompt before it and its unit after it; `message` shows in the status bar
    // while it has the focus.
    const auto measure = [&](const char* text, int x, int y, int fieldX, int width, const char* name,
                             framework::EntryValue value, const char* picture, const char* unit,
                             const char* message = nullptr) -> EntryControl& {
        // The prompt sits one unit lower than the entry and ends two units before it: for Peso, x
        // 8 with field at 32 gives a width of 32 - 8 - 2 = 22.
        addIn<PromptControl>(page, QString::fromLatin1(name) + QStringLiteral(":Prompt"),
            { x, y + 1, fieldX - x - 2, 10 }, QString::fromUtf8(text));
        auto& entry = addIn<EntryControl>(page, QString::fromLatin1(name), { fieldX, y, width, 11 },
            QString::fromLatin1(picture), std::move(value));
        // The unit goes two units right of the field: kg after Peso sits at 32 + 36 + 2 = 70.
        if (unit)
            label(unit, { fieldX + width + 2, y + 1, 24, 10 });
        if (message)
            entry.widget()->setStatusTip(QString::fromUtf8(message));
        // Every measure entry is themed; the returned reference lets a caller keep it, as date_
        // does.
        themed_.push_back(&entry);
        return entry;
    };

    addPatientPrompt(page, { 6, 7, 40, 10 });
    addShown(&page, QStringLiteral("?CON:PACIENTE"), { 48, 7, 34, 10 }, "@n_7", consultation_.PACIENTE);
    addShown(&page, QStringLiteral("?PAC:NOMBRE"), { 86, 7, 134, 10 }, "@s30", patient().NOMBRE);
    // The age parts write into the consultation's three fields, which takeAge fills from the
    // patient's birth date.
    addAge(page, QStringLiteral("?CON:"), { 230, 7, 0, 10 }, consultation_.ANIOS, consultation_.MESES,
        consultation_.DIAS);

    // The date gets neither a unit label nor a status message.
    date_ = &measure(
        "Fecha:", 6, 20, 48, 52, "?CON:FECHA", framework::entryValue(consultation_.FECHA), "@D6", nullptr);
    prompt("Motivo:", "?CON:MOTIVO", { 110, 21, 30, 10 });
    // Holds up to kReasonLength (25) characters and drops down 8 rows; its text is bound straight
    // to MOTIVO.
    reason_ = &addIn<framework::ComboControl>(page, QStringLiteral("?CON:MOTIVO"), { 142, 19, 90, 12 },
        kReasonLength, 8, framework::bindTo(consultation_.MOTIVO), framework::ControlKind::DropCombo);
    themed_.push_back(reason_);

    // Growth on the left, vital signs on the right.
    icon("config3.ico", 6, 36);
    label("Estado Crecimiento:", { 18, 37, 100, 10 });
    addIn<framework::BoxControl>(page, QString(), { 4, 46, 218, 20 });
    // Decimal fields go through decimalFieldValue with their field's name, while whole numbers
    // such as FC and TA1 go through entryValue.
    measure("Peso:", 8, 50, 32, 36, "?CON:PESO", views::decimalFieldValue(consultation_.PESO, "CON:PESO"),
        "@n7.3", "kg");
    measure("Altura:", 88, 50, 114, 28, "?CON:ALTURA",
        views::decimalFieldValue(consultation_.ALTURA, "CON:ALTURA"), "@n-6.1", "cms", "Altura en cmt.");
    measure("PC:", 164, 50, 178, 24, "?CON:PC", views::decimalFieldValue(consultation_.PC, "CON:PC"),
        "@n-6.1", "cms", "Perimetro Cabeza");

    icon("Cardiology.ico", 228, 36);
    label("Signos Vitales:", { 240, 37, 100, 10 });
    addIn<framework::BoxControl>(page, QString(), { 226, 46, 206, 34 });
    measure("Temp:", 230, 50, 254, 22, "?CON:TEMPERATURA",
        views::decimalFieldValue(consultation_.TEMPERATURA, "CON:TEMPERATURA"), "@n4.1", "°C");
    measure("FC:", 298, 50, 312, 18, "?CON:FC", framework::entryValue(consultation_.FC), "@n3", "/min",
        "Frecuencia cardíaca");
    measure("FR:", 356, 50, 370, 18, "?CON:FR", views::decimalFieldValue(consultation_.FR, "CON:FR"), "@n3",
        "/min", "Frecuencia respiratoria");
    // The systolic value uses measure with no unit; the diastolic TA2 is built by hand so that a
    // single mmHg label follows both, after the dash.
    measure("TA:", 230, 64, 254, 18, "?CON:TA1", framework::entryValue(consultation_.TA1), "@n3", nullptr,
        "Tensión arterial sistolica");
    label("-", { 274, 65, 6, 10 });
    auto& diastolic = addIn<EntryControl>(page, QStringLiteral("?CON:TA2"), { 282, 64, 18, 11 },
        QStringLiteral("@n3"), framework::entryValue(consultation_.TA2));
    diastolic.widget()->setStatusTip(QStringLiteral("Tensión arterial distolica"));
    themed_.push_back(&diastolic);
    label("mmHg", { 302, 65, 26, 10 });

    prompt("Sintomatología:", "?CON:SINTOMATOLOGIA", { 6, 72, 100, 10 });
    addIn<framework::TextControl>(page, QStringLiteral("?CON:SINTOMATOLOGIA"), { 6, 82, 216, 40 },
        framework::bindTo(consultation_.SINTOMATOLOGIA));
    icon("pill.ico", 228, 84);
    prompt("Medicación indicada:", "?CON:MEDICACION", { 240, 84, 120, 10 });
    addIn<framework::TextControl>(page, QStringLiteral("?CON:MEDICACION"), { 226, 94, 206, 28 },
        framework::bindTo(consultation_.MEDICACION));

    addStudies(page);

    // Both diagnoses sit in the right column, each entry 10 units below its prompt; the same text
    // serves as tip and as status message.
    const auto diagnosisEntry = [&](const char* text, int y, const char* name, QString& value,
                                    const char* tip, int width) -> EntryControl& {
        prompt(text, name, { 226, y, 120, 10 });
        auto& entry = addIn<EntryControl>(page, QString::fromLatin1(name), { 226, y + 10, width, 11 },
            QStringLiteral("@s40"), framework::entryValue(value));
        entry.setTip(QString::fromUtf8(tip));
        entry.widget()->setStatusTip(QString::fromUtf8(tip));
        themed_.push_back(&entry);
        return entry;
    };
    diagnosisEntry("Diagnóstico posible:", 128, "?CON:DIAGNOSTICOP", consultation_.DIAGNOSTICOP,
        "Diagnóstico posible", 206);
    // Narrower than the possible diagnosis by 18 units to leave room for the lookup button: 226 +
    // 188 = 414, then a gap of 2 to the button at 416, which ends at 432 like the entry above.
    diagnosis_ = &diagnosisEntry("Diagnóstico confirmado:", 152, "?CON:DIAGNOSTICOF",
        consultation_.DIAGNOSTICOF, "Diagnósitico confirmado", 188);
    diagnosisLookup_ = &addIn<framework::ButtonControl>(
        page, QStringLiteral("?FLDLOOKUP"), { 416, 161, 16, 13 }, QString(), QStringLiteral("DNA.ico"));
    diagnosisLookup_->setTip(QStringLiteral("Buscar Tabla Patologías"));
    // Built from the diagnosis entry's tooltip, so it has to come after diagnosisEntry has set
    // that tip.
    diagnosisLookup_->widget()->setStatusTip(QStringLiteral("Select ") + diagnosis_->widget()->toolTip());
    // Without the pathology table's lookup the diagnosis is only typed.
    diagnosisLookup_->setEnabled(static_cast<bool>(consultationLookups().pathologies));

    // The notes prompt is kept in notesPrompt_; the text box below spans the page from 6 to 432.
    notesPrompt_ = &prompt("Notas:", "?CON:OBSERVACIONES", { 6, 194, 40, 10 });
    addIn<framework::TextControl>(page, QStringLiteral("?CON:OBSERVACIONES"), { 6, 204, 426, 28 },
        framework::bindTo(consultation_.OBSERVACIONES));
}

// Adds the consultation's studies: ANALISIS rows stepped through key ANA:KCONSULTA from the
// consultation's code, with insert, change and delete buttons stacked to the right, and each new
// study primed with that code.
void ConsultationForm::addStudies(Control& page)
{
    addIn<framework::ImageControl>(
        page, QStringLiteral("?IMAGE4"), { 6, 126, 10, 10 }, QStringLiteral("quimica.ico"));
    addIn<StringControl>(
        page, QStringLiteral("?LIST:Prompt"), { 18, 127, 100, 10 }, QStringLiteral("Estudios ordenados"));
    views::ListPanel& studies = addPanel(data::FileId::ANALISIS, &page);
    // The locator lambda reads consultation_.CODIGO each time it is called, so the list uses the
    // code the form holds at that moment.
    studies.addList(QStringLiteral("?LIST"), { 6, 138, 198, 52 },
        { { &studies.key("ANA:KCONSULTA"), views::LocatorKind::Step, QString(),
            [this] { return std::vector<data::FieldValue> { std::int64_t(consultation_.CODIGO) }; } } },
        { views::fieldColumn(
              studies.field("ANA:ANALISIS"), QStringLiteral("Análisis o estudio"), QStringLiteral("@s30"))
                .sized(80),
            views::fieldColumn(
                studies.field("ANA:RESULTADOS"), QStringLiteral("Resultados"), QStringLiteral("@s255"))
                .sized(110) });
    struct Button {
        views::ListButton role;
        const char* name;
        const char* tip;
        const char* icon;
    };
    const Button buttons[] = { { views::ListButton::Insert, "?INSERT", "Agregar estudio", "new.ico" },
        { views::ListButton::Change, "?CHANGE", "Cambiar estudio", "cambiar.ico" },
        { views::ListButton::Delete, "?DELETE", "Borrar estudio", "borrar.ico" } };
    // The buttons start level with the list's top and go down 18 units each (138, 156, 174), the
    // last ending at 190, the list's bottom.
    int y = 138;
    for (const Button& button : buttons) {
        studies
            .addButton(button.role, QString::fromLatin1(button.name), { 206, y, 16, 16 }, QString(),
                QString::fromLatin1(button.icon))
            .setTip(QString::fromUtf8(button.tip));
        y += 18;
    }
    // A new consultation has its number already, so its studies can be ordered before it is
    // saved.
    studies.setPriming([this](data::Record& fresh) {
        // The panel was made for ANALISIS, so the fresh record it hands over is one.
        auto& study = static_cast<data::ANALISIS&>(fresh);
        study.CONSULTA = consultation_.CODIGO;
    });
    studies.setForms([this](int number) { runForm(number); }, 2);
}

// Builds the second tab: the fee through decimalFieldValue with picture @n-13.2 and the invoice as
// a string of up to 20 characters, both with their prompts to the left at x 8.
void ConsultationForm::addFeesPage(framework::SheetControl& sheet)
{
    auto& page
        = addIn<framework::TabControl>(sheet, QStringLiteral("?TAB2"), {}, QStringLiteral("Honorarios"));
    addIn<PromptControl>(page, QStringLiteral("?CON:HONORARIOS:Prompt"), { 8, 13, 90, 10 },
        QStringLiteral("Honorarios cobrados:"));
    auto& fee = addIn<EntryControl>(page, QStringLiteral("?CON:HONORARIOS"), { 100, 12, 60, 11 },
        QStringLiteral("@n-13.2"), views::decimalFieldValue(consultation_.HONORARIOS, "CON:HONORARIOS"));
    addIn<PromptControl>(page, QStringLiteral("?CON:FACTURA:Prompt"), { 8, 29, 90, 10 },
        QStringLiteral("Factura / Comprobante:"));
    auto& invoice = addIn<EntryControl>(page, QStringLiteral("?CON:FACTURA"), { 100, 28, 90, 11 },
        QStringLiteral("@s20"), framework::entryValue(consultation_.FACTURA));
    // As on the first page, each entry joins themed_ once.
    themed_.push_back(&fee);
    themed_.push_back(&invoice);
}

} // namespace nidora::clinical
