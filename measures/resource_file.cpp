#include "measures/resource_file.h"

#include "platform/resources/resource_set.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace measures {

CResourceFile::CResourceFile(const CResourceFile& other)
{
    CopyFrom(other);
}

CResourceFile& CResourceFile::operator=(const CResourceFile& other)
{
    if (this != &other) {
        Close();
        CopyFrom(other);
    }
    return *this;
}

CResourceFile::~CResourceFile()
{
    Close();
}

void CResourceFile::CopyFrom(const CResourceFile& other)
{
    m_bOffen = other.m_bOffen;
    m_nGroesse = other.m_nGroesse;
    m_nPosition = 0;
    m_bLeseGesperrt = other.m_bLeseGesperrt;
    if (other.m_bGeliehen || !other.m_pDaten) {
        m_pDaten = other.m_pDaten;
        m_bGeliehen = other.m_bGeliehen;
        return;
    }
    m_pDaten = new std::uint8_t[m_nGroesse + 2]();
    std::memcpy(m_pDaten, other.m_pDaten, m_nGroesse);
    m_bGeliehen = false;
}

void CResourceFile::Close()
{
    if (!m_bGeliehen)
        delete[] m_pDaten;
    m_pDaten = nullptr;
    m_nGroesse = 0;
    m_nPosition = 0;
    m_bOffen = false;
    m_bGeliehen = false;
}

std::uint8_t* CResourceFile::Detach()
{
    if (!m_bOffen)
        return nullptr;
    m_bGeliehen = true;
    return m_pDaten;
}

std::uint8_t* CResourceFile::Duplicate() const
{
    if (!m_bOffen)
        return nullptr;
    auto* kopie = static_cast<std::uint8_t*>(std::calloc(m_nGroesse + 2, 1));
    if (kopie && m_nGroesse)
        std::memcpy(kopie, m_pDaten, m_nGroesse);
    return kopie;
}

int CResourceFile::Open(const void* /*module*/, std::string_view name, std::string_view type)
{
    Close();
    if (name.empty() || type.empty())
        return 0;
    const auto bytes = platform::embeddedFile(std::string(name) + "." + std::string(type));
    if (!bytes)
        return 0;
    m_pDaten = new std::uint8_t[bytes->size() + 16]();
    std::memcpy(m_pDaten, bytes->data(), bytes->size());
    m_nGroesse = bytes->size();
    m_nPosition = 0;
    m_bOffen = true;
    m_bGeliehen = false;
    return 1;
}

std::size_t CResourceFile::Read(void* buffer, std::size_t capacity)
{
    auto* ziel = static_cast<std::uint8_t*>(buffer);
    if (ziel && capacity > 0)
        ziel[0] = 0;
    if (!m_bOffen || m_bLeseGesperrt)
        return 0;
    const std::size_t rest = m_nGroesse - m_nPosition;
    if (ziel)
        std::memcpy(ziel, m_pDaten + m_nPosition, rest < capacity ? rest : capacity);
    else
        return rest;
    m_nPosition = m_nGroesse;
    return rest;
}

long CResourceFile::Seek(long offset, int origin)
{
    if (!m_bOffen)
        return -1;
    long neu;
    if (origin == 1)
        neu = static_cast<long>(m_nPosition) + offset;
    else if (origin == 2)
        neu = static_cast<long>(m_nGroesse);
    else
        neu = offset;
    if (neu < 0 || neu > static_cast<long>(m_nGroesse))
        return -1;
    m_nPosition = static_cast<std::size_t>(neu);
    return neu;
}

void CResourceFile::Attach(std::uint8_t* data, std::size_t size)
{
    if (!data || !size)
        return;
    const std::size_t position = m_nPosition;
    Close();
    m_pDaten = data;
    m_nGroesse = size;
    m_nPosition = position < size ? position : size;
    m_bOffen = true;
    m_bGeliehen = true;
}

} // namespace measures
