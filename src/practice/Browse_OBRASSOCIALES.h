#pragma once

namespace nidora::practice {

// "Browse:OBRASSOCIALES", the coverage providers as a list of their own, which can also choose
// one: called with request 4 it answers 1 with the provider in the OBRASSOCIALES buffer, 2 when
// closed.
void Browse_OBRASSOCIALES();

} // namespace nidora::practice
