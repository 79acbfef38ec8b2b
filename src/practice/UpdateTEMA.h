#pragma once

namespace nidora::practice {

// A topic of the medical library (TEMAS): edits the record in this thread's buffer by
// CallRequest and answers in CallResponse. What the library's three forms share is in
// LibraryForm.h.
void UpdateTEMA();

} // namespace nidora::practice
