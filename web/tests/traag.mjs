// SPDX-License-Identifier: GPL-2.0-or-later
// A page on an emulated slow link (4 Mbit/s each way, 100 ms latency, no
// cache), and what its requests did: per file name the requests' starts,
// when each had come, and the encoding it came in.
export async function traag(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 100, downloadThroughput: 4e6 / 8, uploadThroughput: 4e6 / 8 });
  const verzoeken = {}, klaar = {}, codering = {};
  const naam = (u) => u.split('?')[0].split('/').pop();
  cdp.on('Network.requestWillBeSent', (e) => {
    (verzoeken[naam(e.request.url)] ??= []).push({ id: e.requestId, t: e.timestamp });
  });
  cdp.on('Network.responseReceived', (e) => {
    const h = e.response.headers;
    codering[naam(e.response.url)] = h['content-encoding'] || h['Content-Encoding'] || '';
  });
  cdp.on('Network.loadingFinished', (e) => { klaar[e.requestId] = e.timestamp; });
  return {
    verzoeken,
    codering,
    // Seconds from the first request for `voor` having come to the first
    // request for `na` (negative: `na` was asked for before).
    na(voor, na) { return verzoeken[na][0].t - klaar[verzoeken[voor][0].id]; },
  };
}
