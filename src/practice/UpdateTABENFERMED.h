#pragma once

namespace nidora::practice {

// A pathology (TABENFERMED), with the patients it was recorded for: edits the record in this
// thread's buffer by CallRequest and answers in CallResponse.
void UpdateTABENFERMED();

} // namespace nidora::practice
