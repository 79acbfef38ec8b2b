/*
 * Sets up the practice procedures: it first gives the consultation form its lookups, then answers
 * the table of names and procedures this part offers.
 */
#include "practice/Procedures.h"

#include "clinical/ConsultationLookups.h"

#include "practice/Biblioteca.h"
#include "practice/BrowseAGENDA.h"
#include "practice/BrowseENFERMEDADES.h"
#include "practice/BrowseMEDICOS.h"
#include "practice/NameForms.h"
#include "practice/Tablas.h"

namespace nidora::practice {

views::ProcedureTable procedures()
{
    // The consultation form looks reasons and pathologies up in the reference tables.
    clinical::ConsultationLookups lookups;
    // UpdateMOTIVOS and BrowseENFERMEDADES are reached through these lookups; they are not among
    // the procedures below.
    lookups.reasonForm = UpdateMOTIVOS;
    lookups.pathologies = BrowseENFERMEDADES;
    clinical::setConsultationLookups(std::move(lookups));
    // The lookups are set as a side effect of building this table.
    return { { QStringLiteral("BrowseMEDICOS"), BrowseMEDICOS }, { QStringLiteral("Biblioteca"), Biblioteca },
        { QStringLiteral("BrowseAGENDA"), BrowseAGENDA }, { QStringLiteral("Tablas"), Tablas } };
}

} // namespace nidora::practice
