#pragma once
// The rows of an open dataset, kept compactly: one 16-byte cell per value and
// the texts in a byte arena of the dataset. Values become QVariants only when read.

#include <QVariant>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

class TRowBuffer {
public:
    enum class Kind : std::uint8_t { Null, Integer, Float, Date, Text };

    // Trivial, so that rows can be allocated without touching them first.
    struct Cell {
        union {
            std::int64_t i;     // Integer; Date as Julian day
            double d;           // Float
            struct {
                std::uint32_t block;
                std::uint32_t offset;
            } s;                // Text: where its UTF-8 bytes lie
        };
        std::uint32_t length;   // Text: byte count
        Kind kind;

        static Cell Null() { Cell c; c.i = 0; c.length = 0; c.kind = Kind::Null; return c; }
        static Cell Int(std::int64_t v) { Cell c; c.i = v; c.length = 0; c.kind = Kind::Integer; return c; }
        static Cell Real(double v) { Cell c; c.d = v; c.length = 0; c.kind = Kind::Float; return c; }
        static Cell Day(std::int64_t julian) { Cell c; c.i = julian; c.length = 0; c.kind = Kind::Date; return c; }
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
    int Columns() const { return columns_; }
    int Count() const { return static_cast<int>(order_.size()); }

    // A new row at the end whose cells the caller fills, every one of them.
    Cell* AppendRow();
    // A new row of Null cells at a position; returns its cells.
    Cell* InsertRow(int position);
    void RemoveRow(int position);

    Cell* Row(int position) { return SlotCells(order_[position]); }
    const Cell* Row(int position) const { return SlotCells(order_[position]); }

    // A text cell whose bytes are copied into the arena.
    Cell Text(const char* utf8, std::size_t length);
    Cell FromVariant(const QVariant& value);
    QVariant ToVariant(const Cell& cell) const;
    QVariant Value(int position, int column) const { return ToVariant(Row(position)[column]); }

    // Bytes held by cells and texts (for measurements).
    std::size_t MemoryUsed() const;

private:
    static constexpr std::uint32_t kRowsPerChunk = 1024;
    static constexpr std::uint32_t kBlockSize = 256 * 1024;

    Cell* SlotCells(std::uint32_t slot) const {
        return chunks_[slot / kRowsPerChunk].get() + std::size_t(slot % kRowsPerChunk) * columns_;
    }
    std::uint32_t NewSlot();   // cells not yet set

    struct Block {
        std::unique_ptr<char[]> data;
        std::uint32_t size = 0;
        std::uint32_t used = 0;
    };

    int columns_ = 0;
    std::uint32_t slots_ = 0;                      // slots handed out so far
    std::vector<std::unique_ptr<Cell[]>> chunks_;  // kRowsPerChunk rows each
    std::vector<std::uint32_t> order_;             // buffer position -> slot
    std::vector<Block> blocks_;
    std::size_t currentBlock_ = 0;                 // the block texts go into
};
