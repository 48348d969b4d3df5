-- wrk script: records a paid sale of three lines per request. Environment: BENCH_TOKEN, BENCH_WORKSHOP,
-- BENCH_ITEM1..3 (see server_wrk.sh).
local token = os.getenv("BENCH_TOKEN")
local workshop = os.getenv("BENCH_WORKSHOP")
local items = { os.getenv("BENCH_ITEM1"), os.getenv("BENCH_ITEM2"), os.getenv("BENCH_ITEM3") }
local prices = { 0.25, 14.5, 1.99 }

wrk.method = "POST"
wrk.path = "/api/v1/sales"
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Authorization"] = "Bearer " .. token

local lines = {}
for i = 1, 3 do
  lines[i] = string.format('{"item_id":"%s","price":%s,"discount":0.0,"quantity":%d}', items[i], prices[i], i)
end
wrk.body = string.format(
  '{"client_id":null,"workshop_id":"%s","status":"PAID","payment_method":"CASH","notes":null,"sale_items":[%s]}',
  workshop, table.concat(lines, ","))

done = function(summary, latency, requests)
  io.write(string.format("non-2xx answers: %d\n", summary.errors.status))
end
