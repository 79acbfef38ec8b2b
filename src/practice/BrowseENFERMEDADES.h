#pragma once

namespace nidora::practice {

// "Tabla de Patologías", the consultation form's diagnosis lookup: called with request 4 it
// answers 1 with the chosen pathology in the TABENFERMED buffer (TEN:NOMBRE is what the
// caller takes), 2 when closed without choosing, the buffer then as the caller left it.
void BrowseENFERMEDADES();

} // namespace nidora::practice
