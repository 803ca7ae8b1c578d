#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reads a block of bytes like a file: a custom resource of the program, found by name and type,
// or memory handed in by the caller. A custom resource "NAME" of type "TYPE" is the file
// "NAME.TYPE" compiled into the program with the resource scripts.
namespace measures {

class CResourceFile {
public:
    CResourceFile() = default;
    CResourceFile(const CResourceFile& other);
    CResourceFile& operator=(const CResourceFile& other);
    virtual ~CResourceFile();

    virtual void Close();
    // Hands the data to the caller, who frees it with delete[]; null when not open.
    virtual std::uint8_t* Detach();
    // A new block (free it with std::free) holding the data and two zero bytes; null when not open.
    virtual std::uint8_t* Duplicate() const;
    // 1 when the resource was found and copied, else 0 (the object is then closed). The module
    // is ignored: there is only the program's own.
    virtual int Open(const void* module, std::string_view name, std::string_view type);
    // Copies up to capacity bytes from the position and moves to the end; the number of bytes
    // from the old position to the end. With a null buffer the position stays: it only counts.
    virtual std::size_t Read(void* buffer, std::size_t capacity);
    // Origin 0 start, 1 current, 2 end (offset ignored); -1 when refused or not open.
    virtual long Seek(long offset, int origin);
    virtual long SeekToBegin() { return Seek(0, 0); }
    virtual long SeekToEnd() { return Seek(0, 2); }
    // Uses the caller's memory, borrowed, when both are non-zero.
    virtual void Attach(std::uint8_t* data, std::size_t size);

    bool IsOpen() const { return m_bOffen; }
    std::size_t GetSize() const { return m_nGroesse; }
    std::size_t GetPosition() const { return m_nPosition; }
    const std::uint8_t* GetData() const { return m_pDaten; }

private:
    void CopyFrom(const CResourceFile& other);

    std::uint8_t* m_pDaten = nullptr;
    std::size_t m_nGroesse = 0;
    std::size_t m_nPosition = 0;
    bool m_bLeseGesperrt = false;
    bool m_bOffen = false;
    bool m_bGeliehen = false;
};

} // namespace measures
