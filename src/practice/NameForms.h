#pragma once

// The forms of the two reference tables whose record is one name. Each edits the record in
// this thread's buffer of its file by CallRequest and answers in CallResponse.
namespace nidora::practice {

// A consultation reason (MOTIVOS); the consultation form also adds a reason through it.
void UpdateMOTIVOS();
// A health-coverage provider (OBRASSOCIALES), the procedure "Ficha:OBRASSOCIALES".
void Ficha_OBRASSOCIALES();

} // namespace nidora::practice
