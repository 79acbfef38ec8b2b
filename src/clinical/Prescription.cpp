#include "clinical/Prescription.h"

#include "clinical/ChartParameters.h"
#include "clinical/ClinicalHistoryRules.h"
#include "clinical/PantallaRECETA.h"
#include "clinical/StoredRecord.h"

#include "core/TextClip.h"
#include "data/access/BufferGuard.h"
#include "data/access/Dictionary.h"
#include "data/records/PatientRecords.h"
#include "data/records/ReferenceRecords.h"
#include "framework/ThreadContext.h"

namespace nidora::clinical {
namespace {

// Shorter than this, a stored prescription is taken for none and built afresh.
constexpr int kShortestKept = 10;

} // namespace

PrescriptionValues::PrescriptionValues()
    : RECETA(fitted({}, 5000))
    , NOMBREMEDICO(fitted({}, 30))
    , MATRICULAMEDICO(fitted({}, 20))
    , MEDICOESPECIALIDAD(fitted({}, 30))
    , MEDICODIRECCION1(fitted({}, 30))
    , MEDICODIRECCION2(fitted({}, 30))
    , MEDICOMAIL(fitted({}, 40))
    , MEDICOOTROS(fitted({}, 30))
{
}

PrescriptionValues& prescriptionValues()
{
    return framework::currentThread().local<PrescriptionValues>();
}

QString prescriptionText(const data::CONSULTAS& consultation)
{
    if (clipped(consultation.RECETA).size() >= kShortestKept)
        return consultation.RECETA;
    return clipped(QStringLiteral("DIAGNOSTICO: ") + consultation.DIAGNOSTICOP) + QStringLiteral("\r\n\r\n")
        + consultation.MEDICACION;
}

void readDoctorHeader(data::Dictionary& data, std::uint8_t doctor, PrescriptionValues& values)
{
    const data::MEDICOS record
        = storedRecord<data::MEDICOS>(data, "MED:KCODIGO", doctor).value_or(data::MEDICOS {});
    values.NOMBREMEDICO = fitted(record.NOMBRE, 30);
    values.MATRICULAMEDICO = fitted(record.MATRICULA, 20);
    values.MEDICOESPECIALIDAD = fitted(record.ESPECIALIDAD, 30);
    values.MEDICODIRECCION1 = fitted(record.DIRECCION1, 30);
    values.MEDICODIRECCION2 = fitted(record.DIRECCION2, 30);
    values.MEDICOMAIL = fitted(record.MAIL, 40);
    values.MEDICOOTROS = fitted(record.OTROS, 30);
}

PrescriptionStore storePrescription(data::Dictionary& data, std::int32_t consultation, const QString& text)
{
    // The write goes through the thread's consultation buffer, which the caller may be using:
    // kept and put back around the one read and write, as a lookup does.
    data::AccessObject& consultations = data.access<data::CONSULTAS>();
    const data::BufferGuard kept(consultations);
    PrescriptionStore stored = PrescriptionStore::NotOnFile;
    if (readConsultation(data, consultation)) {
        data.buffer<data::CONSULTAS>().RECETA = text.left(PrescriptionValues::kStoredLength);
        // A failed write has said why.
        stored = consultations.change() == data::AccessResult::Ok ? PrescriptionStore::Stored
                                                                  : PrescriptionStore::Failed;
    } else {
        // The empty consultation the text was built from is refused as any record is: its
        // patient code names no patient.
        data.buffer<data::CONSULTAS>().CODIGO = consultation;
        data.buffer<data::CONSULTAS>().RECETA = text.left(PrescriptionValues::kStoredLength);
        consultations.validateRecord();
    }
    return stored;
}

void prescription(std::int32_t consultation)
{
    prescriptionValues().PrescriptionConsultation = consultation;
    PantallaRECETA();
}

} // namespace nidora::clinical
