#include "measures/metameta.h"

#include "platform/xml/xml_document.h"

namespace measures {

bool CMetameta::ParseXml(std::string_view text)
{
    platform::XmlDocument xml;
    std::string wrapped = "<root>";
    wrapped += text;
    wrapped += "</root>";
    if (!xml.setDoc(wrapped) || !xml.findElem("root"))
        return true;
    while (xml.findChildElem("info"))
        m_werte[xml.getChildAttrib("key")] = xml.getChildAttrib("value");
    return true;
}

std::string CMetameta::GetWert(const std::string& key) const
{
    const auto it = m_werte.find(key);
    return it == m_werte.end() ? std::string() : it->second;
}

void CMetameta::SetWert(const std::string& key, const std::string& value)
{
    m_werte[key] = value;
}

std::string CMetameta::GetXml() const
{
    platform::XmlDocument xml;
    xml.addElem("metameta");
    for (const auto& [key, value] : m_werte)
        xml.addChildElem(key, value);
    return xml.getDoc();
}

} // namespace measures
