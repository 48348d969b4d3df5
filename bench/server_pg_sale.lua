-- wrk script: records a paid sale of three lines per request, each wrk thread for the workshop of its own number.
-- Run with as many threads as connections, so that every connection is one till. Environment: BENCH_TOKEN and, for
-- each till N from 1, BENCH_WORKSHOP_N and BENCH_ITEMS_N (three item ids separated by commas); see
-- server_pg_sales.sh.
local next_till = 0

function setup(thread)
  next_till = next_till + 1
  thread:set("till", next_till)
end

local body

function init(args)
  local workshop = os.getenv("BENCH_WORKSHOP_" .. till)
  local items = {}
  for id in string.gmatch(os.getenv("BENCH_ITEMS_" .. till), "[^,]+") do
    items[#items + 1] = id
  end
  local prices = { 0.25, 14.5, 1.99 }
  local lines = {}
  for i = 1, 3 do
    lines[i] = string.format('{"item_id":"%s","price":%s,"discount":0.0,"quantity":%d}', items[i], prices[i], i)
  end
  body = string.format(
    '{"client_id":null,"workshop_id":"%s","status":"PAID","payment_method":"CASH","notes":null,"sale_items":[%s]}',
    workshop, table.concat(lines, ","))
end

function request()
  return wrk.format("POST", "/api/v1/sales",
    { ["Content-Type"] = "application/json", ["Authorization"] = "Bearer " .. os.getenv("BENCH_TOKEN") }, body)
end

function done(summary, latency, requests)
  io.write(string.format("non-2xx answers: %d\n", summary.errors.status))
end
