/*
 * Keeps two fixed lists of data files: those a backup copies, and those it leaves out, each with
 * its reason. Each list is built once, on the first call, and every caller gets a reference to
 * that same vector.
 */
#include "data/backup/BackedUpFiles.h"

namespace nidora::data {

const std::vector<FileId>& backedUpFiles()
{
    static const std::vector<FileId> files { FileId::AGENDA, FileId::ARTICULOS, FileId::CONSULTAS,
        FileId::ENFERMEDADES, FileId::ANALISIS, FileId::FOTOS, FileId::MADRES, FileId::MOTIVOS,
        FileId::PACIENTES, FileId::NOTASIMPO, FileId::OBRASSOCIALES, FileId::PADRES, FileId::PLANVACUNACION,
        FileId::TABCRECIMIENTO, FileId::TABENFERMED, FileId::TEMAS, FileId::TITULOS, FileId::VACUNACION,
        FileId::MEDICOS };
    return files;
}

const std::vector<LeftOutOfBackups>& filesLeftOutOfBackups()
{
    // The reasons are string literals, so their pointers stay valid for the life of the program.
    static const std::vector<LeftOutOfBackups> files {
        { FileId::ACCESOS,
            "the users stay those of the working folder: a restore brings back no old user or password" },
        { FileId::GRAFICO, "scratch: a chart's points, thrown away each time a window fills it" },
        { FileId::OUTPUT, "scratch: a report's rows, thrown away each time a window fills it" },
    };
    return files;
}

} // namespace nidora::data
