#pragma once

#include "data/records/ClinicalRecords.h"

#include <QString>

#include <cstdint>

namespace nidora::data {
class Dictionary;
}

// The prescription of one consultation: the window that writes it into the consultation's memo
// (PantallaRECETA.h) and prints it under the current doctor's data (PrintRECETA.h), and what the
// two share.
namespace nidora::clinical {

// What the caller hands the prescription window and what the window hands its report, each
// logical thread its own (the patient form's thread sets them just before it calls). The
// texts keep the sizes of their fields and start filled with spaces.
struct PrescriptionValues {
    // How much of the text the consultation's memo keeps; the window takes no more.
    static constexpr int kStoredLength = 2000;

    std::int32_t PrescriptionConsultation = 0;
    QString RECETA;
    QString NOMBREMEDICO;
    QString MATRICULAMEDICO;
    QString MEDICOESPECIALIDAD;
    QString MEDICODIRECCION1;
    QString MEDICODIRECCION2;
    QString MEDICOMAIL;
    QString MEDICOOTROS;

    PrescriptionValues();
};

// The calling logical thread's values.
PrescriptionValues& prescriptionValues();

// The text the window opens with: the stored prescription when, clipped of trailing spaces, it
// holds at least 10 characters; otherwise one built from the possible diagnosis and the
// medication ("DIAGNOSTICO: " and the diagnosis, clipped, two line breaks, the medication).
QString prescriptionText(const data::CONSULTAS& consultation);

// The doctor's data of the header from the MEDICOS record with that code (the file open); a
// code that names no doctor leaves them blank.
void readDoctorHeader(data::Dictionary& data, std::uint8_t doctor, PrescriptionValues& values);

// What storing a prescription came to.
enum class PrescriptionStore { Stored, NotOnFile, Failed };

// Writes the text (its first kStoredLength characters) into the memo of the consultation with
// that code (CONSULTAS open). The thread's consultation buffer holds what it held before. A
// failed write has shown its message, and so has a consultation not on file (the record
// validation's refusal of the empty consultation).
PrescriptionStore storePrescription(data::Dictionary& data, std::int32_t consultation, const QString& text);

// The prescription window for the consultation with this code, on the caller's logical thread.
// It prints the patient as the calling form holds him in the thread's buffer (a new patient
// is on file still blank), and reads the consultation and the doctor past the thread's
// buffers, so a calling form keeps what it holds there.
void prescription(std::int32_t consultation);

} // namespace nidora::clinical
