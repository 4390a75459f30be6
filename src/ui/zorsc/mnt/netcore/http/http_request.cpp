#include "netcore/http/http_request.h"

#include "base/text.h"

namespace zorsc::netcore {

bool CHttpRequest::GetRequestData(CByteBuffer& data) const {
    const std::optional<std::string> head =
        Narrow(FormatText(L"%s %s HTTP/%d.%d\r\n%s\r\n", m_method.GetString(), m_path.GetString(), GetMajorVersion(),
                          GetMinorVersion(), GetHeaders().GetString()),
               CP_UTF8);
    return head && data.Reset() && data.Append(head->data(), static_cast<uint32_t>(head->size())) &&
           data.Append(GetBody().Used().data(), GetBody().GetSize());
}

}  // namespace zorsc::netcore
