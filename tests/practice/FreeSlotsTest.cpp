/*
 * Tests free-slot generation. runTimes turns a start, an end and a step into a run of times, and
 * slotTimes joins a weekday's morning and afternoon runs from WorkingHours. workingHoursFault
 * explains hand-set hours that yield no slots, and generateFreeSlots writes one empty AGENDA
 * record per doctor and slot time. The pure functions are checked against tables of cases, each
 * traced by its description. The FreeSlotsTest fixture opens AGENDA and MEDICOS on the thread's
 * dictionary, so generation reads real doctors and writes real slot records.
 */
#include "views/RecordWindowsTest.h"

#include "practice/FreeSlots.h"

#include "data/access/Dictionary.h"
#include "views/DictionarySetup.h"

#include <gmock/gmock.h>

#include <limits>

namespace nidora::practice {
namespace {

using data::AGENDA;
using nidora::test::doctor;

constexpr std::int32_t kQuarter = 15 * timePerMinute;

std::int32_t at(int hour, int minute = 0)
{
    return makeTime(hour, minute);
}

// Monday 1 February 2010 and the Tuesday after it.
const Date kMonday = makeDate(2010, 2, 1);
const Date kTuesday = kMonday + 1;

// Mondays from 08:00 to 12:00 and from 16:00 to 20:00, every 15 minutes; no other day.
WorkingHours usualHours()
{
    // Rows 1 and 2 of a column hold the morning start and end, and rows 3 and 4 the afternoon
    // start and end. The column is the weekday: 1 for Monday here, 7 for Sunday further down. A
    // fault message names a cell as horario followed by its row and column, as horario21 for the
    // Monday morning end.
    WorkingHours hours;
    hours.at(1, 1) = at(8);
    hours.at(2, 1) = at(12);
    hours.at(3, 1) = at(16);
    hours.at(4, 1) = at(20);
    hours.INTERVALO = kQuarter;
    return hours;
}

TEST(SlotTimes, ARunIncludesBothEndsAndStopsWhereItLeavesTheDay)
{
    struct Case {
        const char* what;
        std::int64_t from;
        std::int64_t to;
        std::int64_t step;
        std::size_t count;
        std::int32_t first;
        std::int32_t last;
    };
    // From 08:00 to 12:00 by quarters is 16 steps, so 17 times with both ends counted. A "to" past
    // the day stops at 23:45 because the next quarter lies past maxTime. A step of the int32
    // maximum must give the start alone, never a time reached by overflow.
    const Case cases[] = {
        { "08:00 to 12:00", at(8), at(12), kQuarter, 17, at(8), at(12) },
        { "to before from", at(12), at(8), kQuarter, 0, 0, 0 },
        { "a blank \"from\" with its \"to\" set", 0, at(12), kQuarter, 0, 0, 0 },
        { "a blank \"to\" with its \"from\" set", at(8), 0, kQuarter, 0, 0, 0 },
        { "a negative step runs downwards", at(12), at(8), -kQuarter, 17, at(12), at(8) },
        { "a huge step gives the start only", at(8), at(12), std::numeric_limits<std::int32_t>::max(), 1,
            at(8), at(8) },
        { "a \"to\" past the day's end", at(23), 99'999'999, kQuarter, 4, at(23), at(23, 45) },
        { "a negative step below midnight", at(0, 30), -99'999'999, -kQuarter, 3, at(0, 30), at(0) },
        { "a start past the day's end", 99'999'999, 199'999'999, kQuarter, 0, 0, 0 },
        { "no step", at(8), at(12), 0, 0, 0, 0 },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const std::vector<std::int32_t> times = runTimes(each.from, each.to, each.step);
        ASSERT_EQ(times.size(), each.count);
        if (times.empty())
            continue;
        EXPECT_EQ(times.front(), each.first);
        EXPECT_EQ(times.back(), each.last);
        // Every time in a run, including the ones cut at the day's edges, must lie between
        // midnight and maxTime.
        for (const std::int32_t time : times)
            EXPECT_TRUE(time >= midnight && time <= maxTime) << time;
    }
}

TEST(SlotTimes, ADayTakesItsWeekdaysMorningThenAfternoon)
{
    const WorkingHours hours = usualHours();
    // Monday has 17 morning times and 17 afternoon times, so index 16 is the morning's closing
    // 12:00 and index 17 the afternoon's opening 16:00. Tuesday has no cells set.
    const std::vector<std::int32_t> monday = slotTimes(hours, kMonday);
    ASSERT_EQ(monday.size(), 34u);
    EXPECT_EQ(monday[16], at(12));
    EXPECT_EQ(monday[17], at(16));
    EXPECT_TRUE(slotTimes(hours, kTuesday).empty());
    // No date has no weekday, so no hours.
    EXPECT_TRUE(slotTimes(hours, noDate).empty());
}

TEST(SlotTimes, AnIntervalOfZeroStepsByAQuarterHour)
{
    WorkingHours hours = usualHours();
    // A copy with INTERVALO zero must give exactly the same times as the usual quarter-hour step.
    hours.INTERVALO = 0;
    EXPECT_EQ(slotStep(0), kQuarter);
    EXPECT_EQ(slotTimes(hours, kMonday), slotTimes(usualHours(), kMonday));
}

// Values the working-hours window cannot set, typed into the settings file by hand: the day's
// slots are not made and the user is told why. An interval of 1 once wrote 2,880,002 rows.
TEST(SlotTimes, HoursTheWindowCannotSetMakeNoSlotsAndSayWhy)
{
    struct Case {
        const char* what;
        void (*spoil)(WorkingHours& hours);
        const char* said;
    };
    // Each message quotes the key and the value as written. So -kQuarter prints as -90000, and a
    // day plus a minute as 8646000. The first five cases spoil the interval and the last two spoil
    // a Monday time.
    const Case cases[] = {
        { "an interval of a hundredth", [](WorkingHours& h) { h.INTERVALO = 1; }, "intervalo=1)" },
        { "minutes taken for hundredths", [](WorkingHours& h) { h.INTERVALO = 15; }, "intervalo=15)" },
        { "a negative interval", [](WorkingHours& h) { h.INTERVALO = -kQuarter; }, "intervalo=-90000)" },
        { "an interval past a day", [](WorkingHours& h) { h.INTERVALO = 24 * timePerHour + timePerMinute; },
            "intervalo=8646000)" },
        { "a part of a minute", [](WorkingHours& h) { h.INTERVALO = kQuarter + 1; }, "intervalo=90001)" },
        { "a time past the day", [](WorkingHours& h) { h.at(2, 1) = maxTime + 1; },
            "El horario del lunes de nidora.ini (horario21=8640001)" },
        { "a negative time", [](WorkingHours& h) { h.at(3, 1) = -5; },
            "El horario del lunes de nidora.ini (horario31=-5)" },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        WorkingHours hours = usualHours();
        each.spoil(hours);
        EXPECT_THAT(workingHoursFault(hours, kMonday).toStdString(), testing::HasSubstr(each.said));
        EXPECT_THAT(workingHoursFault(hours, kMonday).toStdString(),
            testing::HasSubstr("No se generan turnos libres"));
        EXPECT_TRUE(slotTimes(hours, kMonday).empty());
    }
    EXPECT_EQ(workingHoursFault(usualHours(), kMonday), QString());
    // A Sunday start of -1 would be a fault on a Sunday, but a Monday check must ignore it.
    WorkingHours sundayOnly = usualHours();
    sundayOnly.at(1, 7) = -1;
    EXPECT_EQ(workingHoursFault(sundayOnly, kMonday), QString()) << "only the day's own hours count";
    WorkingHours longest = usualHours();
    // Exactly one day is the longest interval allowed. It gives only 08:00 and 16:00, one time per
    // half of the day.
    longest.INTERVALO = 24 * timePerHour;
    EXPECT_EQ(slotTimes(longest, kMonday).size(), 2u) << "a day's interval the window can set";
}

class FreeSlotsTest : public views::test::RecordWindowsTest {
protected:
    // Both files are opened for each test and closed in the destructor, so generateFreeSlots can
    // read MEDICOS and write AGENDA.
    FreeSlotsTest()
    {
        EXPECT_EQ(dictionary.access<AGENDA>().open(), data::AccessResult::Ok);
        EXPECT_EQ(dictionary.access(data::FileId::MEDICOS).open(), data::AccessResult::Ok);
    }
    ~FreeSlotsTest() override
    {
        dictionary.access<AGENDA>().close();
        dictionary.access(data::FileId::MEDICOS).close();
    }
    void threeDoctors()
    {
        store(doctor(1, "Pérez"));
        store(doctor(2, "Gómez"));
        store(doctor(3, "Núñez"));
    }
    // Always uses the usual hours; tests needing other hours call generateFreeSlots directly.
    int generate(Date day = kMonday) { return generateFreeSlots(dictionary, usualHours(), day); }
    // Filters the whole AGENDA file by doctor number, keeping the order in which all returns the
    // records.
    std::vector<AGENDA> slotsOf(std::uint8_t doctorNumber)
    {
        std::vector<AGENDA> made;
        for (const AGENDA& slot : all<AGENDA>())
            if (slot.MEDICO == doctorNumber)
                made.push_back(slot);
        return made;
    }

    data::Dictionary& dictionary = views::threadDictionary();
};

TEST_F(FreeSlotsTest, EveryDoctorGetsAFreeSlotAtEveryStepOfTheDayOnce)
{
    threeDoctors();
    // Three doctors times 34 Monday times gives 102 records, each an empty slot with no patient,
    // name or comments.
    EXPECT_EQ(generate(), 102);
    const std::vector<AGENDA> made = all<AGENDA>();
    ASSERT_EQ(made.size(), 102u);
    for (const AGENDA& slot : made) {
        EXPECT_EQ(slot.FECHA, kMonday);
        EXPECT_EQ(slot.PACIENTE, 0);
        EXPECT_TRUE(slot.NOMBRE.trimmed().isEmpty());
        EXPECT_TRUE(slot.COMENTARIOS.trimmed().isEmpty());
    }
    EXPECT_EQ(slotsOf(2).size(), 34u);
    // Times a doctor already holds are skipped, so a second run on the same day writes nothing.
    EXPECT_EQ(generate(), 0) << "a second showing adds nothing";
    EXPECT_EQ(all<AGENDA>().size(), 102u);
}

TEST_F(FreeSlotsTest, BookedAndOffGridAppointmentsStayAsTheyAre)
{
    store(doctor(1, "Pérez"));
    AGENDA booked;
    booked.FECHA = kMonday;
    booked.HORA = at(8, 15);
    booked.MEDICO = 1;
    booked.PACIENTE = 7;
    booked.NOMBRE = QStringLiteral("Ana");
    store(booked);
    // A copy of the booked record moved to 10:07, a time no quarter step from 08:00 reaches.
    AGENDA offGrid = booked;
    offGrid.HORA = at(10, 7);
    offGrid.NOMBRE = QStringLiteral("Luis");
    store(offGrid);
    // 08:15 is already held, so only 33 of the 34 Monday times are new. The 10:07 record is
    // neither replaced nor counted, which makes 35 records in all.
    EXPECT_EQ(generate(), 33);
    const std::vector<AGENDA> made = all<AGENDA>();
    ASSERT_EQ(made.size(), 35u);
    // The two stored records come first and keep their names and times.
    EXPECT_EQ(made[0].NOMBRE, QStringLiteral("Ana"));
    EXPECT_EQ(made[1].NOMBRE, QStringLiteral("Luis"));
    EXPECT_EQ(made[1].HORA, at(10, 7));
}

TEST_F(FreeSlotsTest, NoDoctorsNoHoursOrNoDateGiveNothing)
{
    // No doctors, a doctor with Tuesday's empty hours, and noDate each produce no records.
    EXPECT_EQ(generate(), 0);
    store(doctor(1, "Pérez"));
    EXPECT_EQ(generate(kTuesday), 0);
    EXPECT_EQ(generate(noDate), 0);
    EXPECT_TRUE(all<AGENDA>().empty());
}

TEST_F(FreeSlotsTest, AHugeIntervalEndsTheRunAtTheEndOfTheDay)
{
    store(doctor(1, "Pérez"));
    WorkingHours hours = usualHours();
    // The morning now ends at maxTime, so the seven-hour run is cut only by the end of the day.
    hours.at(2, 1) = maxTime;
    hours.INTERVALO = 7 * timePerHour;
    // 08:00, 15:00 and 22:00, then 16:00 alone in the afternoon.
    EXPECT_EQ(generateFreeSlots(dictionary, hours, kMonday), 4);
}

} // namespace
} // namespace nidora::practice
