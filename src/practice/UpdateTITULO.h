#pragma once

namespace nidora::practice {

// A title of one topic (TITULOS), the topic filled in by the library: edits the record in this
// thread's buffer by CallRequest and answers in CallResponse.
void UpdateTITULO();

} // namespace nidora::practice
