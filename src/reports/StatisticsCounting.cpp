#include "reports/StatisticsCounting.h"

#include "core/Cp1252.h"
#include "data/records/ClinicalRecords.h"
#include "data/records/PatientRecords.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace nidora::reports {

namespace {

using data::AccessObject;
using data::FileId;

// Records read between two reports of the progress: few enough that the bar moves smoothly,
// many enough that a read costs little per record.
constexpr int kBatch = 4'000;

// What the counts need of a diagnosis or a consultation.
struct Case {
    const QString* name;
    Date date;
    int years;
    std::int32_t patient;
};

Case caseOf(CountedFile file, const data::Record& record)
{
    if (file == CountedFile::Pathologies) {
        const auto& pathology = static_cast<const data::ENFERMEDADES&>(record);
        return { &pathology.ENFERMEDAD, pathology.FECHA, pathology.ANIOS, pathology.PACIENTE };
    }
    const auto& consultation = static_cast<const data::CONSULTAS&>(record);
    return { &consultation.MOTIVO, consultation.FECHA, consultation.ANIOS, consultation.PACIENTE };
}

bool isBlank(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

// Every record of the name dated from `from` to `to`, in key order: the read starts at the
// name and the first date and stops at the first record of another name (told apart as the
// key tells names apart, so "Control" and "CONTROL" are one) or past the last date.
class CaseScan {
public:
    CaseScan(data::Dictionary& data, CountedFile file, const CountProgress& progress)
        : data_(data)
        , file_(file)
        , progress_(progress)
    {
    }

    template <class Visit> bool run(const QString& name, Date from, Date to, Visit visit)
    {
        AccessObject& access
            = data_.access(file_ == CountedFile::Pathologies ? FileId::ENFERMEDADES : FileId::CONSULTAS);
        data::DataFile* disk = access.file();
        if (!disk)
            return false;
        const data::KeyDesc& key
            = access.key(file_ == CountedFile::Pathologies ? "ENF:KENFERMEDAD" : "CON:KMOTIVO");
        // What caseOf takes, and no more: a consultation's whole record is many times as long.
        const char* const prefix = file_ == CountedFile::Pathologies ? "ENF:" : "CON:";
        std::vector<int> fields;
        for (const char* field :
            { file_ == CountedFile::Pathologies ? "ENFERMEDAD" : "MOTIVO", "FECHA", "ANIOS", "PACIENTE" })
            fields.push_back(access.desc().fieldIndex(QLatin1String(prefix) + QLatin1String(field)));
        const Date last = lastDate(*disk, key, name, to);
        Date first = noDate;
        Date reached = noDate;
        data::Position position { { data::FieldValue(name), data::FieldValue(std::int64_t(from)) }, 0 };
        for (;;) {
            int got = 0;
            bool past = false;
            data::Position next;
            const data::Outcome outcome = disk->pageFields(key, position, data::Direction::Forward, kBatch,
                fields, [&](const data::RecordRef& ref, const data::Record& record) {
                    if (++got == kBatch)
                        next = disk->positionOf(key, record, ref.id);
                    if (past)
                        return;
                    const Case found = caseOf(file_, record);
                    if (cp1252::compareAsKey(*found.name, name) != 0 || found.date > to) {
                        past = true;
                        return;
                    }
                    if (first == noDate)
                        first = found.date;
                    reached = found.date;
                    visit(found);
                });
            if (!outcome.ok()) {
                access.reportOutcome(core::message::RetrievalError, outcome, true);
                return false;
            }
            if (past || got < kBatch)
                return true;
            position = std::move(next);
            if (progress_ && !progress_(percent(first, reached, last)))
                return false;
        }
    }

private:
    // The date of the name's last record up to `to`, read backwards from there: one record
    // read, where counting the records would go through all of them.
    Date lastDate(data::DataFile& disk, const data::KeyDesc& key, const QString& name, Date to) const
    {
        const std::unique_ptr<data::Record> record = disk.desc().makeRecord();
        const data::Position at { { data::FieldValue(name), data::FieldValue(std::int64_t(to)) }, 0 };
        if (!disk.step(&key, at, data::Direction::Backward, *record).ok())
            return to;
        const Case found = caseOf(file_, *record);
        return cp1252::compareAsKey(*found.name, name) == 0 ? found.date : to;
    }

    // How far the read has come, by the dates it has passed between the name's first and last
    // records: the cases of a name lie spread over their dates.
    static int percent(Date first, Date reached, Date last)
    {
        if (first == noDate || last <= first)
            return 0;
        return int(std::clamp<std::int64_t>(std::int64_t(reached - first) * 100 / (last - first), 0, 99));
    }

    data::Dictionary& data_;
    CountedFile file_;
    const CountProgress& progress_;
};

// The slice of a case's patient, read by his code: a count reads the patients of its own cases
// only, however many more the practice has.
class Sexes {
public:
    explicit Sexes(data::Dictionary& data)
        : patients_(data.access(FileId::PACIENTES))
        , byCode_(patients_.key("PAC:KCODIGO"))
        , sex_ { patients_.desc().fieldIndex(QStringLiteral("PAC:SEXO")) }
    {
    }

    // 1 boys, 2 girls, 3 any other sex, 0 a patient who is not on file.
    int sliceOf(std::int32_t code)
    {
        data::DataFile* disk = patients_.file();
        if (!disk)
            return 0;
        // His sex alone: a patient's whole record is many times as long.
        const data::Outcome found
            = disk->fetchFields(byCode_, { data::FieldValue(std::int64_t(code)) }, sex_, patient_);
        if (found.status == data::Status::NotFound)
            return 0;
        if (!found.ok()) {
            // Said once: the other reads would meet the same trouble.
            if (!failed_)
                patients_.reportOutcome(core::message::RetrievalError, found, true);
            failed_ = true;
            return 0;
        }
        const QString sex = patient_.SEXO.trimmed();
        return sex == QLatin1String("M") ? 1 : sex == QLatin1String("F") ? 2 : 3;
    }

    AccessObject& patients_;
    const data::KeyDesc& byCode_;
    const std::vector<int> sex_;
    data::PACIENTES patient_;
    bool failed_ = false;
};

// Each group tests the age on its own, as the four counts of the chart do: bounds out of order
// leave a group empty (or count an age in two groups), and the window does not compare them.
bool inAgeGroup(int group, int years, const AgeBounds& bounds)
{
    switch (group) {
    case 1:
        return years < bounds.first;
    case 2:
        return years >= bounds.first && years < bounds.second;
    case 3:
        return years >= bounds.second && years < bounds.third;
    case 4:
        return years >= bounds.third;
    default:
        return false;
    }
}

QString bound(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char(' ')).right(2);
}

} // namespace

QString ageGroupLabel(int group, const AgeBounds& bounds)
{
    switch (group) {
    case 1:
        return QStringLiteral("menores de ") + bound(bounds.first) + QStringLiteral(" años");
    case 2:
        return bound(bounds.first) + QStringLiteral(" a ") + bound(bounds.second) + QStringLiteral(" años");
    case 3:
        return bound(bounds.second) + QStringLiteral(" a ") + bound(bounds.third) + QStringLiteral(" años");
    case 4:
        return QStringLiteral("mayores de ") + bound(bounds.third) + QStringLiteral(" años");
    default:
        return {};
    }
}

std::optional<std::vector<ChartRow>> countChartRows(data::Dictionary& data, CountedFile file,
    Grouping grouping, const StatisticsSelection& selection, const CountProgress& progress)
{
    const bool blank = isBlank(selection.name);
    CaseScan scan(data, file, progress);
    std::vector<ChartRow> rows;
    switch (grouping) {
    case Grouping::Monthly: {
        std::array<int, 12> months {};
        const Date first = makeDate(selection.year, 1, 1);
        const Date last = makeDate(selection.year, 12, 31);
        if (!blank && first != noDate && last != noDate
            && !scan.run(selection.name, first, last, [&](const Case& found) {
                   const int month = dateParts(found.date).month;
                   if (month >= 1 && month <= 12)
                       ++months[std::size_t(month - 1)];
               }))
            return std::nullopt;
        for (int m = 1; m <= 12; ++m)
            rows.push_back({ double(m), double(months[std::size_t(m - 1)]), {} });
        break;
    }
    case Grouping::Yearly: {
        std::map<int, int> years;
        if (!blank && !scan.run(selection.name, noDate, maxDate, [&](const Case& found) {
                ++years[dateParts(found.date).year];
            }))
            return std::nullopt;
        for (const auto& [year, count] : years)
            rows.push_back({ double(year), double(count), {} });
        break;
    }
    case Grouping::BySex: {
        // The cases by patient first; then each patient's sex is read once, in the order of the
        // codes, so that the reads go through the patients' key from one page to the next.
        std::map<std::int32_t, int> byPatient;
        if (!blank && !scan.run(selection.name, selection.from, selection.to, [&](const Case& found) {
                ++byPatient[found.patient];
            }))
            return std::nullopt;
        std::array<int, 4> slices {};
        Sexes sexes(data);
        int read = 0;
        for (const auto& [patient, cases] : byPatient) {
            slices[std::size_t(sexes.sliceOf(patient))] += cases;
            if (progress && ++read % kBatch == 0 && !progress(99))
                return std::nullopt;
        }
        rows.push_back({ 1, double(slices[1]), QStringLiteral("Niños") });
        rows.push_back({ 2, double(slices[2]), QStringLiteral("Niñas") });
        rows.push_back({ 3, double(slices[3]), QStringLiteral(" ") });
        break;
    }
    case Grouping::ByAge: {
        std::array<int, 5> groups {};
        if (!blank && !scan.run(selection.name, selection.from, selection.to, [&](const Case& found) {
                for (int g = 1; g <= 4; ++g)
                    groups[std::size_t(g)] += inAgeGroup(g, found.years, selection.ages) ? 1 : 0;
            }))
            return std::nullopt;
        for (int g = 1; g <= 4; ++g)
            rows.push_back({ double(g), double(groups[std::size_t(g)]), ageGroupLabel(g, selection.ages) });
        break;
    }
    }
    return rows;
}

} // namespace nidora::reports
