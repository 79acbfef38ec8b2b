#pragma once

namespace nidora::practice {

// One dose of a vaccination plan (PLANVACUNACION): edits the record in this thread's buffer by
// CallRequest and answers in CallResponse.
void UpdatePLANVACUNACION();

} // namespace nidora::practice
