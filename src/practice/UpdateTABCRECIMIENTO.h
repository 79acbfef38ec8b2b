#pragma once

namespace nidora::practice {

// The growth reference values of one age (TABCRECIMIENTO), the age in years and months
// (GrowthAge.h): edits the record in this thread's buffer by CallRequest and answers in
// CallResponse.
void UpdateTABCRECIMIENTO();

} // namespace nidora::practice
