// The pages of the patient form that keep his early history: feeding, pregnancy, birth, family
// history and motor milestones.
#include "clinical/PatientHistoryPages.h"

#include "clinical/DatesBeforeBirth.h"

#include "data/access/AccessBuffer.h"
#include "framework/ControlShapes.h"
#include "framework/FontSubstitution.h"
#include "framework/PromptColumn.h"
#include "framework/ValueBinding.h"
#include "views/DecimalField.h"

namespace nidora::clinical {
namespace {

using framework::bindTo;
using framework::CheckControl;
using framework::EntryControl;
using framework::entryValue;
using framework::OptionControl;
using framework::PromptColumn;
using framework::RadioControl;
using framework::SpinControl;
using framework::StringControl;
using framework::handled::GoOn;

// The one-letter choices of an option: each radio stores the first letter of its text.
void addRadios(framework::Window& window, OptionControl& option, std::initializer_list<const char*> texts,
    int firstX, int step)
{
    // Radios start at firstX, step apart, at y 9 in the option, each step minus 4 wide and
    // numbered from 1. For { "Cefálica", "Podálica" } with 8 and 64, they sit at x 8 and 72, 60
    // wide, and store "C" and "P". Texts within one option must differ in their first letter, or
    // two radios would store the same value.
    int x = firstX;
    int n = 0;
    for (const char* text : texts) {
        const QString shown = QString::fromUtf8(text);
        window.addIn<RadioControl>(option, option.name() + QStringLiteral(":Radio%1").arg(++n),
            { x, 9, step - 4, 10 }, shown, shown.left(1));
        x += step;
    }
}

// A milestone as the page describes it.
struct MilestoneText {
    // label is the row's prompt. name is the date entry's control name and the stem of the row's
    // other names. picture is the date entry's picture. lines are shown under the row, one small
    // line each.
    const char* label;
    const char* name;
    const char* picture;
    std::initializer_list<const char*> lines;
};

// kMilestones, the constructor's dates array and milestones_ are joined by index k. All three must
// keep six entries in the same order.
const MilestoneText kMilestones[] = {
    { "Sentado sin apoyo:", "?PAC:SENTADO", "@d6",
        { "* El niño está sentado derecho con la cabeza ergida durante al menos 10 segundos",
            "* No utiliza los brazos para equilibrar su cuerpo o mantener su posición" } },
    { "De pie con ayuda:", "?PAC:DEPIECA", "@D6",
        { "* El niño se mantiene derecho sobre sus dos pies sujetándose a un objeto estable",
            "* El tronco no toca el objeto estable y las piernas soportan casi enteramente el peso del "
            "cuerpo",
            "* El niño se mantiene así (con ayuda) durante al menos 10 segundos." } },
    { "Gatea con manos y rodillas:", "?PAC:GATEA", "@D6",
        { "* El niño se desplaza adelante o hacia atrás con las manos y las rodillas; la panza no toca el "
          "suelo.",
            "* Hay movimientos continuos, al menos 3 seguidos" } },
    { "Anda con ayuda:", "?PAC:ANDACA", "@D6",
        { "* El niño está en posición de pie con la espalda derecha, se desplaza agarrándose de un objeto "
          "estable.",
            "* Una pierna se desplaza hacia delante mientras la otra soporta parte del peso del cuerpo",
            "* El niño efectua al menos cinco pasos de esta forma" } },
    { "De pie solo:", "?PAC:DEPIE", "@D6",
        { "* El niño se mantiene, con la espalda derecha, sobre sus dos piés que soportan el 100% de su peso",
            "* Sin contacto con persona u objeto, se mantiene de pie por al menos 10 segundos." } },
    { "Anda solo:", "?PAC:ANDA", "@D6",
        { "* El niño efectua al menos cinco pasos sin contacto con persona u objeto, en posición de pie y "
          "ergido.",
            "* Una pierna se desplaza hacia delante mientras la otra soporta la mayor parte del peso del "
            "cuerpo" } },
};

} // namespace

// The four foods and the notes go in one prompt column, fields from x 90, rows 18 apart starting
// at y 10.
PatientFeedingPage::PatientFeedingPage(
    framework::Window& form, framework::TabControl& page, data::PACIENTES& patient)
{
    PromptColumn rows(form, page,
        { .promptX = 6, .fieldX = 90, .top = 10, .step = 18, .promptDown = 1, .fieldHeight = 11 });
    struct Item {
        const char* prompt;
        const char* name;
        QString* text;
        const char* monthsPrompt;
        const char* monthsName;
        std::uint8_t* months;
    };
    const Item items[] = {
        { "Pecho:", "?PAC:PECHO", &patient.PECHO, "Hasta:", "?PAC:HPECHO", &patient.HPECHO },
        { "Suplemento Lacteo:", "?PAC:SUPLEMENTO", &patient.SUPLEMENTO, "Desde:", "?PAC:DSUPLEMENTO",
            &patient.DSUPLEMENTO },
        { "Gluten:", "?PAC:GLUTEN", &patient.GLUTEN, "Desde:", "?PAC:DGLUTEN", &patient.DGLUTEN },
        { "Alim. Sólidos:", "?PAC:SOLIDOS", &patient.SOLIDOS, "Desde:", "?PAC:DSOLIDOS", &patient.DSOLIDOS },
    };
    // Each food takes one row. The text entry sits under the column's prompt, the months spin (0
    // to 30) with its own prompt at x 190, and the word "meses" at x 256, named after the spin.
    for (const Item& item : items) {
        rows.row<EntryControl>(QString::fromUtf8(item.prompt), QString::fromUtf8(item.name), { .width = 90 },
            QStringLiteral("@s20"), entryValue(*item.text));
        const QString months = QString::fromUtf8(item.monthsName);
        rows.besideWithPrompt<SpinControl>(QString::fromUtf8(item.monthsPrompt), 190, months,
            { .x = 218, .width = 34, .height = 12, .down = -1 }, bindTo(*item.months), 0, 30, 1);
        rows.beside<StringControl>(
            months + QStringLiteral(":Meses"), { .x = 256, .width = 30, .down = 1 }, QStringLiteral("meses"));
    }
    rows.row<EntryControl>(QStringLiteral("Notas:"), QStringLiteral("?PAC:NOTAS"), { .width = 310 },
        QStringLiteral("@s150"), entryValue(patient.NOTAS));
}

PatientPregnancyPage::PatientPregnancyPage(
    framework::Window& form, framework::TabControl& page, data::PACIENTES& patient)
{
    PromptColumn rows(form, page,
        { .promptX = 6, .fieldX = 70, .top = 10, .step = 18, .promptDown = 1, .fieldHeight = 11 });
    // The same place is used by both spins so they line up the same way against the entries.
    const PromptColumn::Place spin { .width = 34, .height = 12, .down = -1 };
    rows.row<SpinControl>(QStringLiteral("Gestación N°"), QStringLiteral("?PAC:NROGESTACION"), spin,
        bindTo(patient.NROGESTACION), 0, 20, 1);
    rows.besideWithPrompt<EntryControl>(QStringLiteral("Obstetra:"), 140, QStringLiteral("?PAC:OBSTETRA"),
        { .x = 180, .width = 90 }, QStringLiteral("@s20"), entryValue(patient.OBSTETRA));
    rows.row<SpinControl>(
        QStringLiteral("Duración:"), QStringLiteral("?PAC:SEMANAS"), spin, bindTo(patient.SEMANAS), 0, 45, 1);
    rows.beside<StringControl>(QStringLiteral("?PAC:SEMANAS:Semanas"), { .x = 108, .width = 40, .down = 1 },
        QStringLiteral("semanas"));
    struct Check {
        const char* name;
        const char* text;
        QString* field;
        int x;
    };
    const Check checks[] = { { "?PAC:DIABETES", "Diabetes", &patient.DIABETES, 70 },
        { "?PAC:HIPERTENSION", "Hipertensión", &patient.HIPERTENSION, 140 },
        { "?PAC:TRAUMATISMO", "Traumatismos", &patient.TRAUMATISMO, 220 } };
    // The three checks sit on one line at fixed x, outside the column. The column is moved to
    // their y here and past them at 66, so the following rows fall below them.
    rows.skipTo(48);
    // Each check stores "1" when ticked and "0" when not, in its QString field.
    for (const Check& check : checks)
        form.addIn<CheckControl>(page, QString::fromUtf8(check.name), { check.x, 48, 74, 10 },
            QString::fromUtf8(check.text), bindTo(*check.field), QStringLiteral("1"), QStringLiteral("0"));
    rows.skipTo(66);
    rows.row<EntryControl>(QStringLiteral("Infecciones:"), QStringLiteral("?PAC:INFECCIONES"),
        { .width = 166 }, QStringLiteral("@s40"), entryValue(patient.INFECCIONES));
    rows.row<EntryControl>(QStringLiteral("Asma:"), QStringLiteral("?PAC:ASMA"), { .width = 126 },
        QStringLiteral("@s30"), entryValue(patient.ASMA));
    rows.row<EntryControl>(QStringLiteral("Medicación:"), QStringLiteral("?PAC:MEDICACION"), { .width = 166 },
        QStringLiteral("@s40"), entryValue(patient.MEDICACION));
    rows.row<framework::TextControl>(QStringLiteral("Observaciones:"),
        QStringLiteral("?PAC:EMBOBSERVACIONES"), { .width = 330, .height = 100 },
        bindTo(patient.EMBOBSERVACIONES));
}

PatientBirthPage::PatientBirthPage(
    framework::Window& form, framework::TabControl& page, data::PACIENTES& patient)
    : patient_(patient)
{
    PromptColumn rows(
        form, page, { .promptX = 6, .fieldX = 60, .top = 6, .step = 15, .promptDown = 1, .fieldHeight = 11 });
    rows.row<EntryControl>(QStringLiteral("Lugar:"), QStringLiteral("?PAC:LUGAR"), { .width = 90 },
        QStringLiteral("@s20"), entryValue(patient_.LUGAR));
    // The caesarean check is placed by hand beside Lugar on the first row. It is kept so accepted
    // can recognise it. The constructor does not apply the caesarean rule itself.
    caesarean_ = &form.addIn<CheckControl>(page, QStringLiteral("?PAC:CESAREA"), { 160, 7, 50, 10 },
        QStringLiteral("Cesarea"), bindTo(patient_.CESAREA), QStringLiteral("1"), QStringLiteral("0"));
    // The reason entry is kept so applyCaesareanRule can enable or disable it.
    caesareanCause_
        = &rows.besideWithPrompt<EntryControl>(QStringLiteral("Motivo:"), 214, QStringLiteral("?PAC:CAUSA"),
            { .x = 244, .width = 150 }, QStringLiteral("@s40"), entryValue(patient_.CAUSA));

    // Position and delivery are two options side by side at y 22. Each stores the first letter of
    // the chosen radio.
    auto& position = form.addIn<OptionControl>(page, QStringLiteral("?PAC:POSICION"), { 6, 22, 140, 22 },
        QStringLiteral("Posición:"), bindTo(patient_.POSICION));
    addRadios(form, position, { "Cefálica", "Podálica" }, 8, 64);
    auto& delivery = form.addIn<OptionControl>(page, QStringLiteral("?PAC:EUTOSICO"), { 152, 22, 140, 22 },
        QStringLiteral("Parto:"), bindTo(patient_.EUTOSICO));
    addRadios(form, delivery, { "Eutosico", "Distosico" }, 8, 64);
    // This moves the column past the options' 22-high band.
    rows.skipTo(50);
    rows.row<EntryControl>(QStringLiteral("Apgar:"), QStringLiteral("?PAC:APGAR"), { .width = 70 },
        QStringLiteral("@s15"), entryValue(patient_.APGAR));
    rows.besideWithPrompt<EntryControl>(QStringLiteral("Parto Gamma:"), 152,
        QStringLiteral("?PAC:PARTOGAMMA"), { .x = 204, .width = 90 }, QStringLiteral("@s20"),
        entryValue(patient_.PARTOGAMMA));
    auto& anaesthesia = form.addIn<OptionControl>(page, QStringLiteral("?PAC:ANESTECIA"), { 6, 64, 290, 22 },
        QStringLiteral("Anestesia:"), bindTo(patient_.ANESTECIA));
    // Four radios 68 apart from x 8 (at 8, 76, 144 and 212) store "N", "R", "P" and "T".
    addRadios(form, anaesthesia, { "No", "Raquidea", "Peridural", "Total" }, 8, 68);
    rows.skipTo(92);
    const std::pair<const char*, QString*> remarks[]
        = { { "?PAC:PARTOOBSERVACIONES", &patient_.PARTOOBSERVACIONES },
              { "?PAC:PARTOOBSERVACIONES2", &patient_.PARTOOBSERVACIONES2 },
              { "?PAC:PARTOOBSERVACIONES3", &patient_.PARTOOBSERVACIONES3 } };
    // Only the first line gets the prompt. The test compares pointers, which works because name is
    // taken from that same array.
    for (const auto& [name, field] : remarks)
        rows.row<EntryControl>(name == remarks[0].first ? QStringLiteral("Observaciones:") : QString(),
            QString::fromUtf8(name), { .width = 330 }, QStringLiteral("@s150"), entryValue(*field));

    // The measures at birth, framed together.
    form.addIn<framework::BoxControl>(page, QStringLiteral("?GROUP1"), { 2, 140, 392, 92 });
    // The measures start 8 below the top of the frame, inside it.
    rows.skipTo(148);
    // The unit label goes beside the row just added, named after its field. Its x is the field's
    // 60 plus the field's width plus 4, so 104 for the 40-wide weight.
    const auto unit = [&](const QString& field, int x, const char* text) {
        rows.beside<StringControl>(
            field + QStringLiteral(":Unidad"), { .x = x, .width = 24, .down = 1 }, QString::fromUtf8(text));
    };
    // Every measure's control goes into measures_. Weight and head size go through
    // decimalFieldValue with their field names; height is a plain entry.
    measures_.push_back(&rows.row<EntryControl>(QStringLiteral("Peso:"), QStringLiteral("?PAC:PESO"),
        { .width = 40 }, QStringLiteral("@n6.3"), views::decimalFieldValue(patient_.PESO, "PAC:PESO")));
    unit(QStringLiteral("?PAC:PESO"), 104, "kgs.");
    measures_.push_back(&rows.row<EntryControl>(QStringLiteral("Altura:"), QStringLiteral("?PAC:ALTURA"),
        { .width = 24 }, QStringLiteral("@n3"), entryValue(patient_.ALTURA)));
    unit(QStringLiteral("?PAC:ALTURA"), 88, "cm.");
    measures_.push_back(&rows.row<EntryControl>(QStringLiteral("PC:"), QStringLiteral("?PAC:PC"),
        { .width = 34 }, QStringLiteral("@n5.2"), views::decimalFieldValue(patient_.PC, "PAC:PC")));
    unit(QStringLiteral("?PAC:PC"), 98, "cm.");
    // The navel row is a spin from 0 to 99, not an entry, but it is still listed among the
    // measures.
    measures_.push_back(&rows.row<SpinControl>(QStringLiteral("Ombligo:"), QStringLiteral("?PAC:OMBLIGODIAS"),
        { .width = 34, .height = 12, .down = -1 }, bindTo(patient_.OMBLIGODIAS), 0, 99, 1));
    unit(QStringLiteral("?PAC:OMBLIGODIAS"), 98, "días");
    rows.row<EntryControl>(QStringLiteral("Observaciones:"), QStringLiteral("?PAC:OMBOBSERVACIONES"),
        { .width = 320 }, QStringLiteral("@s150"), entryValue(patient_.OMBOBSERVACIONES));
}

void PatientBirthPage::applyCaesareanRule()
{
    // Blank only while the box was never touched: once ticked, the reason stays open to typing.
    caesareanCause_->setEnabled(!patient_.CESAREA.trimmed().isEmpty());
}

// Only the caesarean box gets an answer. The rule is applied again, so the reason opens as soon as
// the box is touched, and the form goes on. Any other control gets nullopt.
std::optional<int> PatientBirthPage::accepted(framework::Control& control)
{
    if (&control != caesarean_)
        return std::nullopt;
    applyCaesareanRule();
    return GoOn;
}

// Both histories are bound to the MADRES and PADRES buffers and made read-only. For each parent,
// the constructor records where its name is read from and where it goes before the fetch.
PatientFamilyPage::PatientFamilyPage(
    views::DataWindow& form, framework::TabControl& page, const data::PACIENTES& patient)
    : form_(form)
{
    // The histories are kept in the parents' own forms, and nothing typed here could be stored.
    data::Dictionary& data = form.data();
    form.addIn<framework::PromptControl>(
        page, QStringLiteral("?MAD:ANTECEDENTES:Prompt"), { 6, 8, 100, 10 }, QStringLiteral("Maternos:"));
    auto& mother = form.addIn<framework::TextControl>(page, QStringLiteral("?MAD:ANTECEDENTES"),
        { 6, 20, 388, 96 }, bindTo(data.buffer<data::MADRES>().ANTECEDENTES));
    mother.setTip(QStringLiteral("Los antecedentes maternos se cambian en la ficha de la madre"));
    form.addIn<framework::PromptControl>(
        page, QStringLiteral("?PAD:ANTECEDENTES:Prompt"), { 6, 122, 100, 10 }, QStringLiteral("Paternos:"));
    auto& father = form.addIn<framework::TextControl>(page, QStringLiteral("?PAD:ANTECEDENTES"),
        { 6, 134, 388, 96 }, bindTo(data.buffer<data::PADRES>().ANTECEDENTES));
    father.setTip(QStringLiteral("Los antecedentes paternos se cambian en la ficha del padre"));
    for (framework::TextControl* history : { &mother, &father })
        history->setReadOnly(true);
    // Each Parent pairs its file and name key with the patient's name field for that parent, the
    // buffer field the key is looked up by, and the control that shows the history.
    mother_ = { data::FileId::MADRES, "MAD:KNOMBRE", &patient.MADRE, &data.buffer<data::MADRES>().NOMBRE,
        &mother };
    father_ = { data::FileId::PADRES, "PAD:KNOMBRE", &patient.PADRE, &data.buffer<data::PADRES>().NOMBRE,
        &father };
}

void PatientFamilyPage::reload()
{
    for (const Parent* parent : { &father_, &mother_ })
        reload(*parent);
}

void PatientFamilyPage::reload(const Parent& parent)
{
    data::AccessObject& file = form_.data().access(parent.file);
    // The buffer is cleared first, so a blank name shows an empty history rather than the last
    // parent read.
    data::clearRecord(file.desc(), file.buffer());
    // A blank name names nobody, whatever nameless parent the file may hold.
    if (!parent.named->trimmed().isEmpty()) {
        *parent.onFile = *parent.named;
        // The fetch uses the name just copied into the buffer. Any result but Ok clears the buffer
        // again, so nothing partly read is shown.
        if (file.tryFetch(file.key(parent.key)) != data::AccessResult::Ok)
            data::clearRecord(file.desc(), file.buffer());
    }
    // The read-only text is shown again from the buffer it is bound to.
    parent.history->display();
}

PatientMilestonesPage::PatientMilestonesPage(
    framework::Window& form, framework::TabControl& page, data::PACIENTES& patient)
    : form_(form)
    , patient_(patient)
{
    // These are in kMilestones' order, so dates[k] is the k-th milestone's field in the record.
    std::int32_t* const dates[] = { &patient_.SENTADO, &patient_.DEPIECA, &patient_.GATEA, &patient_.ANDACA,
        &patient_.DEPIE, &patient_.ANDA };
    const QFont small = framework::describedFont(QStringLiteral("MS Sans Serif"), 7);
    // Both age pictures are parsed once and shared by every row's age fields.
    const Picture years = *parsePicture(u"@N4~A~");
    const Picture months = *parsePicture(u"@N4~M~");
    int top = 4;
    // Each milestone takes a 13-high row, then 8 per description line, then a 3 gap. The first
    // starts at 4, so with two lines the second starts at 36; the second's three lines put the
    // third at 76.
    for (std::size_t k = 0; k < milestones_.size(); ++k) {
        const MilestoneText& text = kMilestones[k];
        Milestone& milestone = milestones_[k];
        const QString name = QString::fromUtf8(text.name);
        milestone.date = dates[k];
        form.addIn<framework::PromptControl>(
            page, name + QStringLiteral(":Prompt"), { 6, top + 1, 110, 10 }, QString::fromUtf8(text.label));
        form.addIn<framework::PromptControl>(page, name + QStringLiteral(":Fecha"), { 150, top + 1, 64, 10 },
            QStringLiteral("Fecha observación:"));
        // The entry is kept so accepted can find the milestone it belongs to.
        milestone.entry = &form.addIn<EntryControl>(
            page, name, { 216, top, 48, 11 }, QString::fromUtf8(text.picture), entryValue(*dates[k]));
        // The age fields are bound to milestone.age inside milestones_, so they show whatever
        // compute last stored there. Their names number from 1, as ?A1 to ?A6 and ?M1 to ?M6.
        milestone.shown[0] = &form.addIn<StringControl>(page, QStringLiteral("?A%1").arg(k + 1),
            { 270, top + 1, 30, 10 }, years, bindTo(milestone.age.years));
        milestone.shown[1] = &form.addIn<StringControl>(page, QStringLiteral("?M%1").arg(k + 1),
            { 304, top + 1, 30, 10 }, months, bindTo(milestone.age.months));
        top += 13;
        int line = 0;
        for (const char* description : text.lines) {
            auto& shown = form.addIn<StringControl>(page, name + QStringLiteral(":Linea%1").arg(++line),
                { 8, top, 390, 8 }, QString::fromUtf8(description));
            shown.setFont(small);
            top += 8;
        }
        top += 3;
    }
}

// All six ages are recomputed and shown from the birth date and dates now in the record.
void PatientMilestonesPage::computeAll()
{
    for (Milestone& milestone : milestones_)
        compute(milestone);
}

// The accepted control is matched against the six date entries. Any other control gets nullopt.
std::optional<int> PatientMilestonesPage::accepted(framework::Control& control)
{
    for (Milestone& milestone : milestones_)
        if (&control == milestone.entry) {
            // The age is shown before the check. A date before birth therefore shows 0 years and 0
            // months, milestoneAge's answer for it, and Consumed is returned instead of GoOn.
            compute(milestone);
            if (refuseDateBeforeBirth(form_, control, patient_.FNACIMIENTO, *milestone.date))
                return framework::handled::Consumed;
            return GoOn;
        }
    return std::nullopt;
}

void PatientMilestonesPage::compute(Milestone& milestone)
{
    // The age is taken from the record's birth date at this moment. A later change of birth date
    // shows only once compute runs again.
    milestone.age = milestoneAge(patient_.FNACIMIENTO, *milestone.date);
    for (framework::StringControl* shown : milestone.shown)
        shown->display();
}

} // namespace nidora::clinical
