#pragma once

namespace nidora::practice {

// An article of one title (ARTICULOS), its topic and title filled in by the library: edits the
// record in this thread's buffer by CallRequest and answers in CallResponse.
void UpdateARTICULO();

} // namespace nidora::practice
