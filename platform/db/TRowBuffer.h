#pragma once
// The rows of an open dataset, kept compactly: one 16-byte cell per value and
// the texts in a byte arena of the dataset. Values become QVariants only when read.
//
// Rows that go and texts that are overwritten leave dead memory behind; once the dead
// part outweighs the live one the buffer packs itself again, so an open dataset holds
// at most about twice its live data however often its rows are changed.

#include <QVariant>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class TRowBuffer {
public:
    enum class Kind : std::uint8_t { Null, Integer, Float, Date, Text };

    // Trivial, so that rows can be allocated without touching them first.
    struct Cell {
        union {
            std::int64_t i;   // Integer; Date as Julian day
            double d;         // Float
            struct {
                std::uint32_t block;
                std::uint32_t offset;
            } s;   // Text: where its UTF-8 bytes lie
        };
        std::uint32_t length;   // Text: byte count
        Kind kind;

        static Cell Null()
        {
            Cell c;
            c.i = 0;
            c.length = 0;
            c.kind = Kind::Null;
            return c;
        }
        static Cell Int(std::int64_t v)
        {
            Cell c;
            c.i = v;
            c.length = 0;
            c.kind = Kind::Integer;
            return c;
        }
        static Cell Real(double v)
        {
            Cell c;
            c.d = v;
            c.length = 0;
            c.kind = Kind::Float;
            return c;
        }
        static Cell Day(std::int64_t julian)
        {
            Cell c;
            c.i = julian;
            c.length = 0;
            c.kind = Kind::Date;
            return c;
        }
    };
    static_assert(sizeof(Cell) == 16, "a cell must stay 16 bytes");
    static_assert(std::is_trivially_default_constructible_v<Cell>);

    TRowBuffer() = default;
    TRowBuffer(const TRowBuffer&) = delete;
    TRowBuffer& operator=(const TRowBuffer&) = delete;

    // Empties the buffer and sets the number of values per row. The memory of the
    // rows and texts is kept for the next reading (a reopened query reuses it).
    void Reset(int columns);
    void Clear() { Reset(columns_); }
    void Release();   // empties the buffer and gives its memory back
    // Exchanges the rows and memory of two buffers: rows read elsewhere are taken over whole.
    void Swap(TRowBuffer& other) noexcept;
    // Gives back the memory kept from an earlier, larger reading that the present rows do
    // not use (a query reopened on a small result after a large one).
    void Trim();
    int Columns() const { return columns_; }
    int Count() const { return static_cast<int>(order_.size()); }

    // A new row at the end whose cells the caller fills, every one of them, with cells made
    // by this buffer (reading a result).
    Cell* AppendRow();
    // A new row of Null cells at a position; returns its cells.
    Cell* InsertRow(int position);
    void RemoveRow(int position);
    // Stores a value in a row; an unchanged text is left where it is.
    void SetValue(int position, int column, const QVariant& value);

    const Cell* Row(int position) const { return SlotCells(order_[std::size_t(position)]); }

    // A text cell whose bytes are copied into the arena.
    Cell Text(const char* utf8, std::size_t length);
    Cell FromVariant(const QVariant& value);
    QVariant ToVariant(const Cell& cell) const;
    QVariant Value(int position, int column) const { return ToVariant(Row(position)[column]); }

    // Bytes held by cells and texts, and the part of them the present rows need: their
    // cells, their place in the row order and the bytes of their texts (for measurements).
    std::size_t MemoryUsed() const;
    std::size_t LiveBytes() const;

private:
    // Rows live in chunks: first of 1, 2, 4 ... 512 rows (small results stay small), then of
    // kRowsPerChunk rows each (large results grow without moving).
    static constexpr std::uint32_t kRowsPerChunk = 1024;
    static constexpr std::uint32_t kSmallChunks = 10;   // 1 + 2 + ... + 512 = 1023 rows
    static constexpr std::uint32_t kSmallRows = kRowsPerChunk - 1;
    static constexpr std::uint32_t kMinBlock = 1024;
    static constexpr std::uint32_t kMaxBlock = 256 * 1024;   // a longer text gets a block of its own

    struct Block {
        std::unique_ptr<char[]> data;
        std::uint32_t size = 0;
        std::uint32_t used = 0;
    };
    using Chunks = std::vector<std::unique_ptr<Cell[]>>;

    static std::size_t ChunkRows(std::size_t chunk)
    {
        return chunk < kSmallChunks ? std::size_t(1) << chunk : kRowsPerChunk;
    }
    // The chunk of a slot and its row in there.
    static void Locate(std::uint32_t slot, std::size_t* chunk, std::size_t* row)
    {
        if (slot < kSmallRows) {
            const std::uint32_t n = slot + 1;
            const int k = std::bit_width(n) - 1;
            *chunk = std::size_t(k);
            *row = n - (std::uint32_t(1) << k);
        } else {
            *chunk = kSmallChunks + (slot - kSmallRows) / kRowsPerChunk;
            *row = (slot - kSmallRows) % kRowsPerChunk;
        }
    }
    static Cell* CellsOf(const Chunks& chunks, int columns, std::uint32_t slot)
    {
        std::size_t chunk = 0;
        std::size_t row = 0;
        Locate(slot, &chunk, &row);
        return chunks[chunk].get() + row * std::size_t(columns);
    }
    Cell* SlotCells(std::uint32_t slot) const { return CellsOf(chunks_, columns_, slot); }
    std::unique_ptr<Cell[]> NewChunk(std::size_t chunk) const;     // cells not yet set
    std::uint32_t NewSlot();                                       // cells not yet set
    std::size_t TextBytes() const;                                 // of the rows present
    static std::optional<Cell> PlainCell(const QVariant& value);   // none for a text
    void Drop(const Cell& cell);                                   // a text cell's bytes are dead
    void PackIfWasteful();
    void Pack();

    int columns_ = 0;
    std::uint32_t slots_ = 0;   // slots handed out since the last reset or packing
    Chunks chunks_;
    std::vector<std::uint32_t> order_;       // buffer position -> slot
    std::vector<std::uint32_t> freeSlots_;   // slots of removed rows, taken again first
    std::vector<Block> blocks_;
    std::size_t currentBlock_ = 0;   // the block texts go into
    std::size_t arenaBytes_ = 0;     // sizes of the blocks
    std::size_t liveText_ = 0;       // text bytes of the rows present
    bool dead_ = false;              // something died since the last packing
};
