#pragma once

// The practice's reference tables: the window that keeps all five, each table's form
// (NameForms.h, UpdatePLANVACUNACION.h, UpdateTABENFERMED.h, UpdateTABCRECIMIENTO.h), the
// coverage list (Browse_OBRASSOCIALES.h) and the pathology lookup (BrowseENFERMEDADES.h).
namespace nidora::practice {

// The five tables in one window, chosen from its side task panel.
void Tablas();

} // namespace nidora::practice
