/*
 * Generates a synthetic outing-log SQLite database for the benchmarks. GenerateDatabase refuses an
 * existing file, reads the schema text and hands it to Fill. Fill creates the file through Db,
 * runs the schema, and then, inside one transaction, tops up the anglers and inserts sessions with
 * their angler links, groundbait days, catches and reportage rows through reusable Stmt inserts.
 * Every random value comes from one mt19937 seeded from the options, so the order of the draws
 * decides the content. Session ids returned by Stmt::Step feed every later table, and the table
 * counts are read back after the commit.
 */
#include "BenchDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// Owns a database handle and turns SQLite failures into exceptions.
class Db {
public:
    explicit Db(const std::string& path)
    {
        // On failure sqlite3_open_v2 can still hand back a handle that must be closed, and
        // sqlite3_close on a null handle does nothing, so both cases share one path.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            std::string message = db_ ? sqlite3_errmsg(db_) : "memoria insufficiente";
            sqlite3_close(db_);
            throw std::runtime_error("Impossibile creare il database '" + path + "': " + message);
        }
    }
    ~Db() { sqlite3_close(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void Exec(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "errore sconosciuto";
            sqlite3_free(error);
            throw std::runtime_error("Errore SQL: " + message);
        }
    }
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// One prepared INSERT; Bind* take 1-based positions, Step runs and resets it.
class Stmt {
public:
    // A Stmt keeps a reference to its Db, so it must be destroyed before that Db; in Fill each one
    // lives in an inner block for this reason.
    Stmt(Db& db, const char* sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("Errore SQL: ") + sqlite3_errmsg(db.Handle()));
    }
    ~Stmt() { sqlite3_finalize(stmt_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    Stmt& Int(int pos, long long value)
    {
        sqlite3_bind_int64(stmt_, pos, value);
        return *this;
    }
    Stmt& Real(int pos, double value)
    {
        sqlite3_bind_double(stmt_, pos, value);
        return *this;
    }
    Stmt& Text(int pos, const std::string& value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries such as the result of
        // Iso(start) can be destroyed before Step runs.
        sqlite3_bind_text(stmt_, pos, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& Null(int pos)
    {
        sqlite3_bind_null(stmt_, pos);
        return *this;
    }

    // Reset and cleared bindings mean any position left unbound on the next use goes in as NULL.
    // The returned rowid is what Fill keeps as the new session's id.
    long long Step()
    {
        if (sqlite3_step(stmt_) != SQLITE_DONE)
            throw std::runtime_error(std::string("Errore SQL: ") + sqlite3_errmsg(db_.Handle()));
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return sqlite3_last_insert_rowid(db_.Handle());
    }

private:
    Db& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The table name is pasted into the SQL, so only literal names are passed. A statement that yields
// no row counts as 0.
long long Count(Db& db, const char* table)
{
    std::string sql = std::string("SELECT COUNT(*) FROM ") + table;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &stmt, nullptr);
    long long n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return n;
}

// Days since 1970-01-01 -> civil date (proleptic Gregorian).
struct Date {
    int y, m, d;
};
// Shifting the count makes each 400-year era of 146097 days start on 1 March, so the leap day
// falls at the end of the shifted year. Months from January and February then belong to the next
// year, which is the reason for y + (m <= 2).
Date CivilFromDays(long long z)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}
long long DaysFromCivil(int y, int m, int d)
{
    // This is the inverse of CivilFromDays: January and February count as months 10 and 11 of the
    // previous year.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
std::string Iso(long long days)
{
    const Date date = CivilFromDays(days);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.y, date.m, date.d);
    return buffer;
}

// Season as the program derives it: 1 from 21 March, 2 from 21 June, 3 from 21
// September, 4 from 21 December.
int Season(int month, int day)
{
    // Before the 21st, the season is the one that began the month before. Example: 20 March gives
    // startMonth 2, which is case default, season 4; 21 March gives 3, season 1; 10 January gives
    // 0, and (0+12)%12 = 0 gives season 4.
    const int startMonth = month - (day < 21 ? 1 : 0);   // month in which the season began
    switch ((startMonth + 12) % 12) {
    case 3:
    case 4:
    case 5: return 1;
    case 6:
    case 7:
    case 8: return 2;
    case 9:
    case 10:
    case 11: return 3;
    default: return 4;
    }
}

// Rounds to a multiple of 1/perUnit (perUnit 2: halves, 10: tenths), exact as a double can be.
double Round(double value, double perUnit)
{
    // Example: Round(14.37, 2) = round(28.74) / 2 = 29 / 2 = 14.5.
    return std::round(value * perUnit) / perUnit;
}

template <class T, size_t N>
const T& Pick(std::mt19937& rng, const std::array<T, N>& items, const std::array<int, N>& weights)
{
    // Each index is chosen with probability weight / sum of weights. The variety weights add up to
    // 100, so the first variety comes out about 36% of the time.
    std::discrete_distribution<size_t> choose(weights.begin(), weights.end());
    return items[choose(rng)];
}

}   // namespace

std::string DefaultSchemaPath()
{
#ifdef VORLENTA_SCHEMA
    // A path fixed at build time when the macro is defined; otherwise the relative path is
    // resolved against the working directory.
    return VORLENTA_SCHEMA;
#else
    return "resources/schema.sql";
#endif
}

namespace {

GeneratorCounts Fill(const std::string& path, const std::string& schemaText, const GeneratorOptions& options)
{
    Db db(path);
    db.Exec(schemaText);
    db.Exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;");
    db.Exec("BEGIN");

    // Each draw below advances this one generator. Reordering or adding draws changes every value
    // after it, although the same seed with the same standard library repeats the same database.
    std::mt19937 rng(options.seed);
    auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
    std::normal_distribution<double> noise(0.0, 2.5);

    // Lookup sizes as the schema fills them.
    const long long lakes = Count(db, "TLago");
    const long long sessionTypes = Count(db, "TTipoSessione");
    const long long baits = Count(db, "TEsca");
    const long long presentations = Count(db, "TInnesco");
    const long long rigs = Count(db, "TMontatura");
    const long long weathers = Count(db, "TTipoCondMeteo");
    const long long winds = Count(db, "TTipovento");
    const long long groundbaitTypes = Count(db, "TTipoPastura");

    static const std::array<const char*, 12> extraAnglers = {"Andrea", "Paolo",     "Stefano",    "Davide",
                                                             "Matteo", "Francesco", "Alessandro", "Roberto",
                                                             "Simone", "Fabio",     "Giorgio",    "Antonio"};
    {
        Stmt insert(db, "INSERT INTO TPescatore (Ds_Pescatore) VALUES (?)");
        // n starts at the anglers the schema already inserted, and i counts the added ones. From
        // the thirteenth added name onward a number is appended: i = 13 takes the list's second
        // name plus " 13", which keeps the names distinct.
        for (long long n = Count(db, "TPescatore"), i = 0; n < options.anglers; ++n, ++i) {
            std::string name = extraAnglers[static_cast<size_t>(i) % extraAnglers.size()];
            if (i >= static_cast<long long>(extraAnglers.size()))
                name.append(1, ' ').append(std::to_string(i));
            insert.Text(1, name).Step();
        }
    }
    // These ids are read after the top-up, so they include the schema's own anglers.
    std::vector<long long> anglerIds;
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db.Handle(), "SELECT Id_Pescatore FROM TPescatore", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            anglerIds.push_back(sqlite3_column_int64(stmt, 0));
        sqlite3_finalize(stmt);
    }

    // Typical air and water temperatures by month (degrees C).
    static const double airByMonth[12] = {3, 5, 10, 14, 19, 24, 27, 26, 21, 15, 9, 4};
    static const double waterByMonth[12] = {5, 5, 8, 12, 17, 21, 24, 24, 21, 16, 11, 7};
    static const std::array<const char*, 6> notes = {"",
                                                     "Acqua limpida, pesci in attività al tramonto.",
                                                     "Molto vento da sud, spostato le canne.",
                                                     "Pochi segni nella notte.",
                                                     "Pasturazione pesante il primo giorno.",
                                                     "Disturbo da pesce gatto e siluri."};

    struct Session {
        long long id;
        long long firstDay;
        int days;
        std::vector<long long> anglers;
    };
    std::vector<Session> sessions;
    sessions.reserve(options.sessions);

    const long long firstDay = DaysFromCivil(2000, 1, 1);
    // Sessions last at most 7 days, so a start as late as this still ends within the year.
    const long long lastDay = DaysFromCivil(2024, 12, 24);
    {
        Stmt insert(db, "INSERT INTO TUscita (DataDa, DataA, Nm_TipoUscita, Nm_lago, Nm_temp, Nm_TempAcqua, "
                        "Nm_ProfRilev, Nm_luna, Nm_Stagione, Note) VALUES (?,?,?,?,?,?,?,?,?,?)");
        Stmt link(db, "INSERT INTO TUscitaPescatore (Nm_uscita, Nm_Pescatore) VALUES (?,?)");
        for (int i = 0; i < options.sessions; ++i) {
            const long long start = std::uniform_int_distribution<long long>(firstDay, lastDay)(rng);
            // A geometric draw plus one gives 1 day most often. Example: a draw of 2 gives 3 days,
            // from start to start + 2, and the session type is min(sessionTypes, 3 + 0 or 1).
            const int days = std::min(7, static_cast<int>(std::geometric_distribution<int>(0.45)(rng)) + 1);
            const Date date = CivilFromDays(start);
            insert.Text(1, Iso(start)).Text(2, Iso(start + days - 1));
            insert.Int(3, std::min<long long>(sessionTypes, 1 + (days - 1) + uniform(0, 1)));
            if (chance(0.97))
                insert.Int(4, uniform(1, static_cast<int>(lakes)));
            else
                insert.Null(4);
            // Month table plus noise with a standard deviation of 2.5, in half degrees. Water gets
            // half the noise, a standard deviation of 1.25.
            insert.Real(5, Round(airByMonth[date.m - 1] + noise(rng), 2));
            insert.Real(6, Round(waterByMonth[date.m - 1] + noise(rng) / 2, 2));
            // Depth runs from 1.5 up to 9.5, in tenths.
            insert.Real(7, Round(1.5 + std::uniform_real_distribution<double>(0, 8)(rng), 10));
            insert.Int(8, uniform(1, 8));
            insert.Int(9, Season(date.m, date.d));
            // The empty note, one entry in six, is stored as NULL rather than as empty text.
            const std::string note = notes[uniform(0, static_cast<int>(notes.size()) - 1)];
            if (note.empty())
                insert.Null(10);
            else
                insert.Text(10, note);
            Session session{insert.Step(), start, days, {}};

            // Shuffling a copy and keeping 1 to 3 of its entries gives distinct anglers per
            // session, never more than exist. These anglers are reused for the session's catches.
            std::vector<long long> pool = anglerIds;
            std::shuffle(pool.begin(), pool.end(), rng);
            pool.resize(std::min<size_t>(pool.size(), static_cast<size_t>(uniform(1, 3))));
            for (long long angler : pool)
                link.Int(1, session.id).Int(2, angler).Step();
            session.anglers = std::move(pool);
            sessions.push_back(std::move(session));
        }
    }

    {
        Stmt insert(db, "INSERT INTO TPastura (Nm_uscita, giorno, Nm_pastura1, q_pastura1, Nm_pastura2, "
                        "q_pastura2, Nm_pastura3, q_pastura3) VALUES (?,?,?,?,?,?,?,?)");
        for (const Session& session : sessions) {
            // About 15% of sessions get no groundbait rows; the others get one row per day.
            if (chance(0.15))
                continue;   // no groundbait recorded
            for (int day = 1; day <= session.days; ++day) {
                insert.Int(1, session.id).Int(2, day);
                std::vector<int> types(static_cast<size_t>(groundbaitTypes));
                for (size_t t = 0; t < types.size(); ++t)
                    types[t] = static_cast<int>(t) + 1;
                // The first `used` entries of a shuffled 1..groundbaitTypes are distinct types.
                // Slot k binds the type at 3+2k and the quantity at 4+2k; for example k = 1 uses
                // positions 5 and 6.
                std::shuffle(types.begin(), types.end(), rng);
                const int used = uniform(1, 3);
                for (int k = 0; k < 3; ++k) {
                    if (k < used) {
                        insert.Int(3 + 2 * k, types[k]);
                        insert.Real(4 + 2 * k, Round(std::uniform_real_distribution<double>(0.5, 10)(rng), 2));
                    } else {
                        insert.Null(3 + 2 * k).Null(4 + 2 * k);
                    }
                }
                insert.Step();
            }
        }
    }

    {
        static const std::array<std::string, 6> varieties = {"Regina", "Specchi", "Cuoio", "Lineare", "Amur", "Koi"};
        static const std::array<int, 6> varietyWeights = {36, 34, 8, 7, 11, 4};
        static const std::array<std::string, 7> windStrengths = {"Assente", "Molto debole", "Debole",  "Moderato",
                                                                 "Forte",   "Molto Forte",  "Tempesta"};
        static const std::array<int, 7> windWeights = {15, 25, 25, 20, 10, 4, 1};
        std::lognormal_distribution<double> weight(std::log(9.0), 0.45);
        Stmt insert(db, "INSERT INTO TPreda (Nm_uscita, Data, Nm_Ora, Ds_tipo, Peso, Nm_Pescatore, Nm_Esca, "
                        "Nm_innesco, Nm_montatura, Profondita, Nm_CondMeteo, Nm_Vento_direz, Ds_Vento_intens, Foto) "
                        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        std::uniform_int_distribution<size_t> anySession(0, sessions.size() - 1);
        for (int i = 0; i < options.catches; ++i) {
            // The session is drawn uniformly, so catches per session vary. The date falls within
            // the session's days, and the angler is one linked to that session.
            const Session& session = sessions[anySession(rng)];
            insert.Int(1, session.id).Text(2, Iso(session.firstDay + uniform(0, session.days - 1)));
            insert.Int(3, uniform(1, 12));
            insert.Text(4, Pick(rng, varieties, varietyWeights));
            insert.Real(5, Round(std::clamp(weight(rng), 1.5, 38.0), 20));
            insert.Int(6,
                       session.anglers[static_cast<size_t>(uniform(0, static_cast<int>(session.anglers.size()) - 1))]);
            insert.Int(7, uniform(1, static_cast<int>(baits)));
            insert.Int(8, uniform(1, static_cast<int>(presentations)));
            insert.Int(9, uniform(1, static_cast<int>(rigs)));
            insert.Real(10, Round(std::uniform_real_distribution<double>(0.8, 9.5)(rng), 10));
            insert.Int(11, uniform(1, static_cast<int>(weathers)));
            insert.Int(12, uniform(1, static_cast<int>(winds)));
            insert.Text(13, Pick(rng, windStrengths, windWeights));
            if (chance(0.3))
                insert.Text(14, "/home/carpista/Immagini/prede/preda_" + std::to_string(i + 1) + ".bmp");
            else
                insert.Null(14);
            insert.Step();
        }
    }

    {
        static const std::array<const char*, 6> comments = {
            "Alba sul lago", "Il picchetto",      "Prima regina della sessione",
            "Rilascio",      "Le canne in pesca", "Foto di gruppo"};
        Stmt insert(db, "INSERT INTO TReportage (Nm_uscita, Ds_commento, Ds_percorso) VALUES (?,?,?)");
        // The counter runs across all sessions, so each of the 0 to 4 reportage paths per session
        // is unique.
        int photo = 0;
        for (const Session& session : sessions) {
            const int rows = uniform(0, 4);
            for (int r = 0; r < rows; ++r) {
                insert.Int(1, session.id)
                    .Text(2, comments[static_cast<size_t>(uniform(0, static_cast<int>(comments.size()) - 1))])
                    .Text(3, "/home/carpista/Immagini/reportage/foto_" + std::to_string(++photo) + ".bmp")
                    .Step();
            }
        }
    }

    db.Exec("COMMIT");

    GeneratorCounts counts;
    // The counts are read from the tables after the commit, so they include any rows the schema
    // itself inserted.
    counts.sessions = Count(db, "TUscita");
    counts.catches = Count(db, "TPreda");
    counts.groundbait = Count(db, "TPastura");
    counts.links = Count(db, "TUscitaPescatore");
    counts.reportage = Count(db, "TReportage");
    return counts;
}

}   // namespace

GeneratorCounts GenerateDatabase(const std::string& path, const std::string& schemaPath,
                                 const GeneratorOptions& options)
{
    // An existing file is never opened, so a real database cannot be overwritten.
    if (std::filesystem::exists(path))
        throw std::runtime_error("Il file '" + path + "' esiste già e non viene sovrascritto.");
    std::ifstream schemaFile(schemaPath);
    if (!schemaFile)
        throw std::runtime_error("Impossibile leggere lo schema '" + schemaPath + "'.");
    std::stringstream schema;
    schema << schemaFile.rdbuf();
    try {
        return Fill(path, schema.str(), options);
    } catch (...) {
        std::error_code ignored;
        // When an exception leaves Fill, unwinding has already destroyed its Db and closed the
        // file, so the partly written file can be removed here.
        std::filesystem::remove(path, ignored);   // never leave a half-built database behind
        throw;
    }
}

}   // namespace bench
