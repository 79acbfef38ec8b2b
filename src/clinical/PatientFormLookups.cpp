/*
 * Keeps one set of patient-form windows, which setPatientFormLookups replaces and
 * patientFormLookups reads.
 */
#include "clinical/PatientFormLookups.h"

namespace nidora::clinical {
namespace {

PatientFormLookups& installedLookups()
{
    // Empty until a set is installed, so every window starts uninstalled.
    static PatientFormLookups lookups;
    return lookups;
}

} // namespace

void setPatientFormLookups(PatientFormLookups lookups)
{
    installedLookups() = std::move(lookups);
}

const PatientFormLookups& patientFormLookups()
{
    return installedLookups();
}

} // namespace nidora::clinical
