/*
 * Stores rows of cells in fixed-width chunks addressed by slot number, and keeps texts as UTF-8 in
 * separate byte blocks that cells point into by block and offset. order_ maps each row position to
 * its slot, so inserting or removing a row moves only slot numbers, and removed slots wait in
 * freeSlots_ for reuse. A dropped text stays in its block as dead bytes, and only liveText_
 * shrinks. Once the waste outgrows the live data, PackIfWasteful rebuilds everything into dense
 * chunks and one exact block. Reset, Trim and Release reuse or give back memory between readings.
 */
#include "TRowBuffer.h"

#include "TField.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <cstring>
#include <utility>

void TRowBuffer::Reset(int columns)
{
    if (columns != columns_)
        chunks_.clear();   // their row width no longer fits
    columns_ = columns;
    // Slots restart from zero, so chunks kept for the same width are overwritten in place instead
    // of reallocated.
    slots_ = 0;
    order_.clear();
    freeSlots_.clear();
    // Blocks of the usual sizes are reused; a block made for one long text is not.
    blocks_.erase(
        std::remove_if(blocks_.begin(), blocks_.end(), [](const Block& block) { return block.size > kMaxBlock; }),
        blocks_.end());
    // arenaBytes_ counts each kept block's full size, the room held whether it is used or not.
    arenaBytes_ = 0;
    for (Block& block : blocks_) {
        block.used = 0;
        arenaBytes_ += block.size;
    }
    currentBlock_ = 0;
    liveText_ = 0;
    dead_ = false;
}

void TRowBuffer::Swap(TRowBuffer& other) noexcept
{
    // Every member is exchanged; TReadAhead hands its rows over this way, moving ownership of
    // chunks and blocks.
    std::swap(columns_, other.columns_);
    std::swap(slots_, other.slots_);
    chunks_.swap(other.chunks_);
    order_.swap(other.order_);
    freeSlots_.swap(other.freeSlots_);
    blocks_.swap(other.blocks_);
    std::swap(currentBlock_, other.currentBlock_);
    std::swap(arenaBytes_, other.arenaBytes_);
    std::swap(liveText_, other.liveText_);
    std::swap(dead_, other.dead_);
}

void TRowBuffer::Release()
{
    // Reset keeps the chunks when the width is already 0, and it keeps the normal-size blocks, so
    // both are cleared here as well.
    Reset(0);
    chunks_.clear();
    blocks_.clear();
    arenaBytes_ = 0;
    order_.shrink_to_fit();
    freeSlots_.shrink_to_fit();
}

void TRowBuffer::Trim()
{
    // The highest slot in use is slots_ - 1, and its chunk index plus one is the number of chunks
    // needed; with no slots, none are needed.
    std::size_t usedChunks = 0;
    if (slots_ > 0) {
        std::size_t row = 0;
        Locate(slots_ - 1, &usedChunks, &row);
        ++usedChunks;
    }
    if (chunks_.size() > usedChunks)
        chunks_.resize(usedChunks);
    // Texts fill the blocks in order: those after the last one written hold nothing.
    std::size_t usedBlocks = blocks_.size();
    while (usedBlocks > 0 && blocks_[usedBlocks - 1].used == 0)
        --usedBlocks;
    for (std::size_t b = usedBlocks; b < blocks_.size(); ++b)
        arenaBytes_ -= blocks_[b].size;
    blocks_.resize(usedBlocks);
    // The clamp keeps currentBlock_ inside the shortened list.
    currentBlock_ = std::min(currentBlock_, blocks_.size());
    // A large block holding a few texts is packed down to them.
    if (arenaBytes_ > 2 * liveText_ + kMaxBlock / 4) {
        Pack();
        return;
    }
    // An index vector gives back spare capacity only when that capacity is over 1024 entries and
    // over four times its size.
    if (order_.capacity() > 1024 && order_.capacity() > 4 * order_.size())
        order_.shrink_to_fit();
    if (freeSlots_.capacity() > 1024 && freeSlots_.capacity() > 4 * freeSlots_.size())
        freeSlots_.shrink_to_fit();
}

std::unique_ptr<TRowBuffer::Cell[]> TRowBuffer::NewChunk(std::size_t chunk) const
{
    // A zero-width buffer still allocates one cell per row. The cells start uninitialized.
    return std::make_unique_for_overwrite<Cell[]>(ChunkRows(chunk) * std::size_t(std::max(columns_, 1)));
}

std::uint32_t TRowBuffer::NewSlot()
{
    // Freed slots are reused last-in first-out; only a brand-new slot can need a new chunk.
    if (!freeSlots_.empty()) {
        const std::uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    const std::uint32_t slot = slots_;
    std::size_t chunk = 0;
    std::size_t row = 0;
    Locate(slot, &chunk, &row);
    if (chunk >= chunks_.size())
        chunks_.push_back(NewChunk(chunk));
    ++slots_;
    return slot;
}

TRowBuffer::Cell* TRowBuffer::AppendRow()
{
    // The cells come back uninitialized, so the caller must write all columns_ of them, unlike
    // InsertRow, which sets them to Null.
    const std::uint32_t slot = NewSlot();
    order_.push_back(slot);
    return SlotCells(slot);
}

TRowBuffer::Cell* TRowBuffer::InsertRow(int position)
{
    const std::uint32_t slot = NewSlot();
    order_.insert(order_.begin() + position, slot);
    Cell* cells = SlotCells(slot);
    for (int c = 0; c < columns_; ++c)
        cells[c] = Cell::Null();
    return cells;
}

void TRowBuffer::RemoveRow(int position)
{
    // The row's text bytes are only counted as dead. The slot goes to freeSlots_ until it is
    // reused or a Pack drops it.
    const std::uint32_t slot = order_[std::size_t(position)];
    const Cell* cells = SlotCells(slot);
    for (int c = 0; c < columns_; ++c)
        Drop(cells[c]);
    order_.erase(order_.begin() + position);
    freeSlots_.push_back(slot);
    dead_ = true;
    PackIfWasteful();
}

void TRowBuffer::SetValue(int position, int column, const QVariant& value)
{
    Cell& cell = SlotCells(order_[std::size_t(position)])[column];
    if (const std::optional<Cell> plain = PlainCell(value)) {
        Drop(cell);
        cell = *plain;
    } else {
        const QByteArray utf8 = value.toString().toUtf8();
        const std::size_t length = std::size_t(utf8.size());
        // Writing back the same text leaves the cell and its bytes alone, so repeated writes of an
        // unchanged value add no dead bytes.
        if (cell.kind == Kind::Text && cell.length == length
            && (length == 0
                || std::memcmp(blocks_[cell.s.block].data.get() + cell.s.offset, utf8.constData(), length) == 0))
            return;
        const Cell text = Text(utf8.constData(), length);   // may add a block: the row's cells stay put
        // Drop only lowers liveText_; the old bytes remain in their block until Pack.
        Drop(cell);
        cell = text;
    }
    PackIfWasteful();
}

void TRowBuffer::Drop(const Cell& cell)
{
    if (cell.kind != Kind::Text)
        return;
    liveText_ -= cell.length;
    dead_ = true;
}

void TRowBuffer::PackIfWasteful()
{
    // Packing needs some death first, and then either blocks holding more than twice the live text
    // or more freed slots than rows. For example, 10 rows with 11 freed slots triggers a pack.
    if (dead_ && (arenaBytes_ > 2 * liveText_ || freeSlots_.size() > order_.size()))
        Pack();
}

// Copies the rows present, in their order, into fresh chunks and their texts into one block
// of exactly their size; the dead rows and texts go. Runs only after as much has died as
// lives, so each packing is paid for by the writes before it.
void TRowBuffer::Pack()
{
    // The live size is recounted from the cells present, so the packed block holds exactly their
    // bytes.
    const std::size_t live = TextBytes();
    Block packed;
    packed.size = static_cast<std::uint32_t>(live);
    if (live > 0)
        packed.data = std::make_unique_for_overwrite<char[]>(live);

    Chunks chunks;
    for (std::size_t position = 0; position < order_.size(); ++position) {
        // Position p moves to slot p, so afterwards order_ is the identity and the slots are
        // dense.
        const auto slot = static_cast<std::uint32_t>(position);
        std::size_t chunk = 0;
        std::size_t row = 0;
        Locate(slot, &chunk, &row);
        if (chunk >= chunks.size())
            chunks.push_back(NewChunk(chunk));
        const Cell* from = SlotCells(order_[position]);
        Cell* to = CellsOf(chunks, columns_, slot);
        for (int c = 0; c < columns_; ++c) {
            Cell cell = from[c];
            // An empty text needs no bytes and keeps block 0 and offset 0.
            if (cell.kind == Kind::Text && cell.length > 0) {
                std::memcpy(packed.data.get() + packed.used, blocks_[cell.s.block].data.get() + cell.s.offset,
                            cell.length);
                cell.s.block = 0;
                cell.s.offset = packed.used;
                packed.used += cell.length;
            }
            to[c] = cell;
        }
        order_[position] = slot;
    }

    chunks_ = std::move(chunks);
    slots_ = static_cast<std::uint32_t>(order_.size());
    order_.shrink_to_fit();
    freeSlots_.clear();
    freeSlots_.shrink_to_fit();
    blocks_.clear();
    // With no text at all, no block is kept, and Text starts a fresh one when a text is next
    // written.
    if (live > 0)
        blocks_.push_back(std::move(packed));
    currentBlock_ = 0;
    arenaBytes_ = live;
    liveText_ = live;
    dead_ = false;
}

TRowBuffer::Cell TRowBuffer::Text(const char* utf8, std::size_t length)
{
    Cell cell = Cell::Null();
    cell.kind = Kind::Text;
    cell.length = static_cast<std::uint32_t>(length);
    cell.s.block = 0;
    cell.s.offset = 0;
    // An empty text holds no bytes and adds nothing to liveText_.
    if (length == 0)
        return cell;
    liveText_ += length;
    if (length > kMaxBlock) {
        // A text longer than a block gets a block of its own, kept aside.
        Block block;
        block.size = static_cast<std::uint32_t>(length);
        block.used = block.size;
        block.data = std::make_unique_for_overwrite<char[]>(block.size);
        std::memcpy(block.data.get(), utf8, length);
        blocks_.push_back(std::move(block));
        arenaBytes_ += length;
        cell.s.block = static_cast<std::uint32_t>(blocks_.size() - 1);
        return cell;
    }
    // The search only moves forward from currentBlock_, so room left in earlier blocks is not
    // revisited.
    while (currentBlock_ < blocks_.size() && blocks_[currentBlock_].size - blocks_[currentBlock_].used < length)
        ++currentBlock_;
    if (currentBlock_ == blocks_.size()) {
        // Blocks grow with the texts held, so that a few texts take little room.
        Block block;
        // The new block is about as large as all live text so far, held between kMinBlock and
        // kMaxBlock, and is never smaller than the text itself.
        block.size =
            static_cast<std::uint32_t>(std::max(std::clamp<std::size_t>(liveText_, kMinBlock, kMaxBlock), length));
        block.data = std::make_unique_for_overwrite<char[]>(block.size);
        blocks_.push_back(std::move(block));
        arenaBytes_ += blocks_.back().size;
    }
    Block& block = blocks_[currentBlock_];
    std::memcpy(block.data.get() + block.used, utf8, length);
    cell.s.block = static_cast<std::uint32_t>(currentBlock_);
    cell.s.offset = block.used;
    block.used += static_cast<std::uint32_t>(length);
    return cell;
}

std::optional<TRowBuffer::Cell> TRowBuffer::PlainCell(const QVariant& value)
{
    // Null and invalid values become a Null cell. A bool is stored as integer 0 or 1 and reads
    // back as qlonglong.
    if (!value.isValid() || value.isNull())
        return Cell::Null();
    const int typeId = value.typeId();
    if (IsIntegerType(typeId) || typeId == QMetaType::Bool)
        return Cell::Int(value.toLongLong());
    switch (typeId) {
    case QMetaType::Double:
    case QMetaType::Float: return Cell::Real(value.toDouble());
    case QMetaType::QDate: return Cell::Day(value.toDate().toJulianDay());
    // A date-time keeps only its date.
    case QMetaType::QDateTime: return Cell::Day(value.toDateTime().date().toJulianDay());
    // Anything else, texts included, gives nullopt, and the caller stores its string form as text.
    default: return std::nullopt;
    }
}

TRowBuffer::Cell TRowBuffer::FromVariant(const QVariant& value)
{
    if (const std::optional<Cell> plain = PlainCell(value))
        return *plain;
    const QByteArray utf8 = value.toString().toUtf8();
    return Text(utf8.constData(), std::size_t(utf8.size()));
}

QVariant TRowBuffer::ToVariant(const Cell& cell) const
{
    switch (cell.kind) {
    case Kind::Null: return QVariant();
    case Kind::Integer: return QVariant(qlonglong(cell.i));
    case Kind::Float: return QVariant(cell.d);
    case Kind::Date: return QVariant(QDate::fromJulianDay(cell.i));
    case Kind::Text:
        // An empty text reads back as an empty, non-null QString, distinct from the invalid
        // variant of a Null cell.
        if (cell.length == 0)
            return QVariant(QString(""));
        return QVariant(QString::fromUtf8(blocks_[cell.s.block].data.get() + cell.s.offset, qsizetype(cell.length)));
    }
    return QVariant();
}

std::size_t TRowBuffer::MemoryUsed() const
{
    std::size_t rows = 0;
    for (std::size_t chunk = 0; chunk < chunks_.size(); ++chunk)
        rows += ChunkRows(chunk);
    // Counts allocated chunk rows and vector capacities, not only live rows, plus every block
    // byte; LiveBytes counts only what the present rows need.
    return rows * std::size_t(columns_) * sizeof(Cell) + order_.capacity() * sizeof(std::uint32_t)
           + freeSlots_.capacity() * sizeof(std::uint32_t) + arenaBytes_;
}

std::size_t TRowBuffer::TextBytes() const
{
    std::size_t bytes = 0;
    // Only rows in order_ count, so the texts of freed slots are left out.
    for (const std::uint32_t slot : order_) {
        const Cell* cells = SlotCells(slot);
        for (int c = 0; c < columns_; ++c) {
            if (cells[c].kind == Kind::Text)
                bytes += cells[c].length;
        }
    }
    return bytes;
}

std::size_t TRowBuffer::LiveBytes() const
{
    // Each present row costs its cells and one order_ entry, plus its text bytes; spare capacity
    // is not counted.
    return order_.size() * (std::size_t(columns_) * sizeof(Cell) + sizeof(std::uint32_t)) + TextBytes();
}
