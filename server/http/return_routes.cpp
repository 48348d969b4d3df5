#include "http/return_routes.h"

#include "auth/clock.h"
#include "http/endpoints.h"
#include "http/json_fields.h"
#include "http/json_reply.h"
#include "http/record_json.h"
#include "http/route_context.h"
#include "invoice/return_book.h"
#include "store/applied_operations.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/sale_codes.h"
#include "store/sale_store.h"
#include "store/stock_ledger.h"
#include "store/workshop_store.h"

namespace {

// As many lines as a sale may have.
constexpr std::size_t kMaxReturnLines = 200;

NewReturn readNewReturn(const nlohmann::json& body) {
    const JsonFields fields(body, "body");
    NewReturn request;
    request.paymentMethod = fields.text("payment_method");
    if (!SaleCodes::paymentMethods().contains(request.paymentMethod)) {
        throw DomainError::invalid("Field 'payment_method' must be one of " +
                                   SaleCodes::paymentMethods().join(QStringLiteral(", ")).toStdString());
    }
    const auto& lines = fields.array("lines");
    if (lines.empty() || lines.size() > kMaxReturnLines) {
        throw DomainError::invalid("Field 'lines' must hold 1 to " + std::to_string(kMaxReturnLines) + " lines");
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = fields.element(lines, i, "lines");
        request.lines.push_back(
            {line.integer("line_id", 0, kMaxReturnLines - 1), line.integer("quantity", 1, StockLedger::kMaxQuantity)});
    }
    return request;
}

} // namespace

void ReturnRoutes::install(const RouteContext& context) {
    auto& db = context.database;
    const auto& clock = context.clock;

    context.http.Post(R"(/api/v1/sales/([^/]+)/returns)",
                      context.endpoints.guarded(
                          [&db, &clock](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
                              const auto saleId = QString::fromStdString(req.matches[1]);
                              const auto request = readNewReturn(JsonFields::parseBody(req.body));
                              const auto operation = Endpoints::operationKey(req);
                              const auto issued = db.write([&](QSqlDatabase& c) {
                                  const qint64 now = clock.nowMs();
                                  const auto sale = SaleStore(c).requireOwned(saleId, user.id);
                                  ReturnBook returns(c, now);
                                  // A repeat whose record of answers was already purged: the return it recorded.
                                  if (operation) {
                                      if (auto earlier = SaleReturns(c).earlier(user.id, *operation)) {
                                          return returns.issued(std::move(*earlier), sale.vatBasisPoints);
                                      }
                                      // A sale or a stock change kept under this key was another request: refused
                                      // (422).
                                      SaleStore(c).earlier(user.id, *operation);
                                      AppliedOperations(c).earlier(user.id, *operation);
                                  }
                                  const auto workshop = WorkshopStore(c).requireOwned(sale.workshopId, user.id);
                                  StockLedger ledger(c, user.id, now);
                                  return returns.record(sale, workshop, request, ledger, user.id, operation);
                              });
                              JsonReply::send(res, 201, RecordJson::saleReturn(issued));
                          }));
}
