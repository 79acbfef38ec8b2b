// The "Datos" page of the patient form: who the patient is, his parents, his photo, document,
// coverage, vaccination plan and important notes.
#include "clinical/PatientDataPage.h"

#include "clinical/ChoiceLists.h"
#include "clinical/PatientHistoryRules.h"

#include "framework/Await.h"
#include "framework/ControlChoices.h"
#include "framework/ControlShapes.h"
#include "framework/PromptColumn.h"
#include "framework/ThreadContext.h"
#include "framework/ValueBinding.h"
#include "platform/FileChooser.h"

namespace nidora::clinical {
namespace {

using framework::ButtonControl;
using framework::Control;
using framework::EntryControl;
using framework::entryValue;
using framework::PromptColumn;
using framework::handled::Consumed;
using framework::handled::GoOn;

constexpr int kPromptX = 6;
constexpr int kFieldX = 78;

// Waits, without a nested event loop, for the user to choose a picture file: its full name, or
// empty when the dialog was cancelled; nothing when the thread is asked to end first.
std::optional<QString> awaitPhotoFile(QWidget* parent)
{
    return framework::awaitAnswer<QString>([parent](auto done) {
        platform::FileChooserService::current().choose(parent, QStringLiteral("Buscar archivo imagen"),
            { QStringLiteral("Archivos de imágenes"), { "*.jpg", "*.bmp", "*.gif" } }, std::move(done));
    });
}

} // namespace

PatientDataPage::PatientDataPage(views::DataWindow& form, framework::TabControl& page,
    data::PACIENTES& patient, PatientExtras& extras, Hooks hooks)
    : form_(form)
    , patient_(patient)
    , extras_(extras)
    , hooks_(std::move(hooks))
{
    PromptColumn rows(
        form, page, { .promptX = kPromptX, .fieldX = kFieldX, .top = 8, .promptDown = 1, .fieldHeight = 11 });
    const auto entry = [&](const char* prompt, const char* name, int width, const char* picture,
                           auto& variable) -> EntryControl& {
        return rows.row<EntryControl>(QString::fromUtf8(prompt), QString::fromUtf8(name), { .width = width },
            QString::fromUtf8(picture), entryValue(variable));
    };
    const auto lookup = [&](const char* name, int x) -> ButtonControl& {
        return rows.beside<ButtonControl>(QString::fromUtf8(name),
            { .x = x, .width = 14, .height = 13, .down = -1 }, QString(), QStringLiteral("buscar.ico"));
    };
    // The drop lists stand a unit taller than the entries and start a unit above their line.
    const auto dropList = [](int x, int width) { return PromptColumn::Place { x, width, 12, -1 }; };

    // The code is the one priming gave: shown, and passed over by the Tab key.
    entry("Código:", "?PAC:CODIGO", 40, "@n7", patient_.CODIGO).widget()->setFocusPolicy(Qt::ClickFocus);
    rows.besideWithPrompt<framework::DropListControl>(QStringLiteral("Grupo Sanguineo:"), 128,
        QStringLiteral("?PAC:GRUPO"), dropList(192, 40), bloodGroupChoices(),
        framework::bindTo(patient_.GRUPO));
    entry("Nombre:", "?PAC:NOMBRE", 150, "@s30", patient_.NOMBRE);
    auto& sex = form.addIn<framework::OptionControl>(page, QStringLiteral("?PAC:SEXO"),
        { kPromptX, 35, 218, 22 }, QStringLiteral("Sexo"), framework::bindTo(patient_.SEXO));
    form.addIn<framework::RadioControl>(sex, QStringLiteral("?PAC:SEXO:Radio1"),
        { kFieldX - kPromptX, 9, 50, 10 }, QStringLiteral("Niño"), QStringLiteral("M"),
        QStringLiteral("boy.ico"));
    form.addIn<framework::RadioControl>(sex, QStringLiteral("?PAC:SEXO:Radio2"), { kFieldX + 50, 9, 50, 10 },
        QStringLiteral("Niña"), QStringLiteral("F"), QStringLiteral("girl.ico"));
    rows.skipTo(62);
    entry("Fecha Nacimiento:", "?PAC:FNACIMIENTO", 52, "@d6", patient_.FNACIMIENTO);
    auto& mother = entry("Madre:", "?PAC:MADRE", 150, "@s30", patient_.MADRE);
    auto& motherLookup = lookup("?FLDLOOKUP", 230);
    auto& father = entry("Padre:", "?PAC:PADRE", 150, "@s30", patient_.PADRE);
    auto& fatherLookup = lookup("?FLDLOOKUP:2", 230);

    photo_ = &form.addIn<framework::ImageControl>(page, QStringLiteral("?IMAGE5"), { 252, 8, 70, 80 });
    form.addIn<framework::PanelControl>(page, QStringLiteral("?PANEL2"), { 250, 6, 74, 84 });

    auto& address = entry("Domicilio:", "?PAC:DOMICILIO", 166, "@s40", patient_.DOMICILIO);
    entry("Ciudad:", "?PAC:CIUDAD", 110, "@s25", patient_.CIUDAD);
    auto& phone = entry("Teléfono:", "?PAC:TELEFONO", 150, "@s30", patient_.TELEFONO);

    camera_ = &form.addIn<ButtonControl>(page, QStringLiteral("?BUTTON21"), { 252, 94, 70, 14 },
        QStringLiteral("Obtener Foto"), QStringLiteral("foto.ico"));
    camera_->setTip(QStringLiteral("Capturar foto de webcam"));
    camera_->setEnabled(static_cast<bool>(patientFormLookups().camera));

    photoName_ = &entry("Archivo Foto:", "?AUXFOTO", 226, "@s160", extras_.photo);
    photoLookup_ = &lookup("?LOOKUPFILE", 306);
    entry("Documento:", "?PAC:TIPODOCUMENTO", 22, "@s3", patient_.TIPODOCUMENTO);
    rows.beside<EntryControl>(QStringLiteral("?PAC:DOCUMENTO"), { .x = kFieldX + 26, .width = 60 },
        QStringLiteral("@n11"), entryValue(patient_.DOCUMENTO));
    coverage_ = &rows.row<framework::ComboControl>(QStringLiteral("Cobertura Social:"),
        QStringLiteral("?PAC:OBRASOCIAL"), dropList(0, 110), 20, 5, framework::bindTo(patient_.OBRASOCIAL));
    rows.besideWithPrompt<EntryControl>(QStringLiteral("N°"), 194, QStringLiteral("?PAC:NROOBRASOCIAL"),
        { .x = 208, .width = 80 }, QStringLiteral("@s15"), entryValue(patient_.NROOBRASOCIAL));
    rows.skipTo(190);
    plan_ = &entry("Plan Vacunación:", "?PAC:PLANVACUNACION", 14, "@s1", patient_.PLANVACUNACION);
    notes_[0] = &entry("Notas Importantes:", "?AUXNOTA1", 150, "@s30", extras_.note1);
    notes_[1] = &entry("", "?AUXNOTA2", 150, "@s30", extras_.note2);

    mothersValues_ = { &address, &phone, coverage_ };
    mother_ = Parent { &mother, &motherLookup, &PatientFormLookups::mothers, &patient_.MADRE,
        &form.data().buffer<data::MADRES>().NOMBRE, data::FileId::MADRES, "MAD:KNOMBRE", &father };
    father_ = Parent { &father, &fatherLookup, &PatientFormLookups::fathers, &patient_.PADRE,
        &form.data().buffer<data::PADRES>().NOMBRE, data::FileId::PADRES, "PAD:KNOMBRE", &address };
    for (const Parent* parent : { &mother_, &father_ })
        parent->lookup->setEnabled(static_cast<bool>(patientFormLookups().*parent->procedure));
}

void PatientDataPage::opened()
{
    coverage_->setChoices(coverageNames(form_.data()));
    showPhoto();
}

std::optional<int> PatientDataPage::accepted(Control& control)
{
    for (Parent* parent : { &mother_, &father_ }) {
        if (&control == parent->name)
            return acceptParentName(*parent);
        if (&control == parent->lookup)
            return lookUpParent(*parent);
    }
    if (&control == photoName_) {
        showPhoto();
        return GoOn;
    }
    if (&control == photoLookup_)
        return choosePhotoFile();
    if (&control == camera_)
        return takePhoto();
    if (&control == plan_)
        return acceptPlan();
    if (&control == notes_[0] || &control == notes_[1]) {
        hooks_.notesEdited();
        return GoOn;
    }
    return std::nullopt;
}

bool PatientDataPage::parentOnFile(Parent& parent)
{
    *parent.onFile = *parent.named;
    data::AccessObject& file = form_.data().access(parent.file);
    return file.tryFetch(file.key(parent.key)) == data::AccessResult::Ok;
}

int PatientDataPage::callLookup(const Parent& parent)
{
    if (form_.request() == ViewRecord)
        return Cancelled;
    return framework::callWithRequest(SelectRecord, patientFormLookups().*parent.procedure);
}

void PatientDataPage::takeFromMother(const Parent& parent)
{
    if (&parent == &mother_)
        copyFromMother(patient_, form_.data().buffer<data::MADRES>());
}

void PatientDataPage::showParent(const Parent& parent)
{
    // Only what the parent's handling changed: another entry may hold text typed meanwhile,
    // whose own acceptance is still to come.
    parent.name->display();
    if (&parent == &mother_)
        for (Control* field : mothersValues_)
            field->display();
    hooks_.refreshForm();
}

int PatientDataPage::acceptParentName(Parent& parent)
{
    if (!parent.named->trimmed().isEmpty()) {
        if (!parentOnFile(parent)) {
            // With no lookup to choose from, the name stays as typed and the form goes on.
            if (!(patientFormLookups().*parent.procedure)) {
                hooks_.refreshForm();
                return GoOn;
            }
            // Left by a click on its own magnifier: the magnifier's lookup, opened near the
            // typed name, is the one lookup of that click.
            if (form_.clickWaiting(*parent.lookup))
                return GoOn;
            if (callLookup(parent) != Completed) {
                form_.select(*parent.name);
                return Consumed;
            }
            *parent.named = *parent.onFile;
        }
        takeFromMother(parent);
    }
    // Shown at once, also during OK's pass over the controls: the controls after this one
    // take what they show, and must not take back the blanks the mother's values filled.
    showParent(parent);
    return GoOn;
}

int PatientDataPage::lookUpParent(Parent& parent)
{
    form_.updateFields();
    if (!parentOnFile(parent)) {
        // The lookup opens near the typed name: on the first parent at or after it.
        *parent.onFile = *parent.named;
        data::AccessObject& file = form_.data().access(parent.file);
        file.setOrder(&file.key(parent.key), true);
        file.next();
    }
    if (callLookup(parent) != Completed) {
        form_.select(*parent.lookup);
        return Consumed;
    }
    *parent.named = *parent.onFile;
    form_.select(*parent.afterChoice);
    takeFromMother(parent);
    showParent(parent);
    return Consumed;
}

void PatientDataPage::showPhoto()
{
    photo_->setFile(extras_.photo.trimmed());
}

int PatientDataPage::choosePhotoFile()
{
    form_.updateFields();
    showPhoto();
    // The form takes no input while the dialog is open; other threads' windows still do.
    form_.widget()->setEnabled(false);
    const std::optional<QString> chosen = awaitPhotoFile(form_.widget());
    form_.widget()->setEnabled(true);
    // A cancelled dialog chose nothing: the photo the patient has stays his.
    if (!chosen || chosen->isEmpty())
        return Consumed;
    extras_.photo = *chosen;
    photoName_->display();
    showPhoto();
    form_.select(*photoLookup_);
    return Consumed;
}

int PatientDataPage::takePhoto()
{
    const auto& camera = patientFormLookups().camera;
    if (!camera)
        return Consumed;
    photoBaseName_ = photoBaseName(patient_.CODIGO);
    form_.updateFields();
    // A camera window closed without saving wrote nothing: the photo the patient had stays his.
    const bool wrote = camera(photoBaseName_);
    hooks_.refreshForm();
    if (wrote) {
        extras_.photo = photoBaseName_ + QStringLiteral(".jpg");
        photoName_->display();
    }
    showPhoto();
    return Consumed;
}

int PatientDataPage::acceptPlan()
{
    // Only a form that writes generates: viewing or deleting adds no rows. Each acceptance,
    // by Enter or by OK's pass over the controls, adds every planned dose of the plan the
    // patient has no row for, one deleted by hand included; the doses he has stay as they are.
    if (form_.request() != InsertRecord && form_.request() != ChangeRecord)
        return GoOn;
    if (generatePlannedVaccinations(form_.data(), patient_) > 0)
        hooks_.vaccinationsAdded();
    return GoOn;
}

} // namespace nidora::clinical
