#include "http/item_listing.h"

#include "http/json_reply.h"
#include "http/query_params.h"
#include "http/record_json.h"
#include "store/domain_error.h"
#include "store/gs1_code.h"

void ItemListing::answer(const httplib::Request& req, httplib::Response& res, const ByUpc& byUpc,
                         const ByPage& byPage) {
    const QueryParams query(req);
    if (const auto upc = query.value("upc")) {
        const auto code = upc->trimmed(); // codes are stored trimmed
        if (const auto problem = Gs1Code::problem(code, "Query parameter 'upc'")) {
            throw DomainError::badRequest(*problem);
        }
        const auto item = byUpc(code);
        if (!item) {
            throw DomainError::notFound("Item");
        }
        JsonReply::send(res, 200, RecordJson::item(*item));
        return;
    }
    JsonReply::send(res, 200, RecordJson::page(byPage(query.searchWords(), query.page()), RecordJson::item));
}
