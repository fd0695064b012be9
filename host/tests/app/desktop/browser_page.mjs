// Looks into the window a browser opened, through that browser's DevTools endpoint: waits for
// the page at the program's loopback origin, then runs a few checks in it and prints them as
// one line of JSON.
// Usage: node --experimental-websocket browser_page.mjs <DevTools port> <program's origin>
const [devtoolsPort, origin] = process.argv.slice(2);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function programPage() {
  for (let i = 0; i < 600; i++) {
    try {
      const response = await fetch(`http://127.0.0.1:${devtoolsPort}/json/list`);
      const pages = await response.json();
      const page = pages.find((p) => p.type === 'page' && p.url.startsWith(`${origin}/`));
      if (page && !page.url.includes('/__orvane__/')) return page;
    } catch {
      // The browser is still starting.
    }
    await pause(100);
  }
  throw new Error('no page of the program in the browser');
}

function evaluate(socketUrl, expression) {
  return new Promise((resolve, reject) => {
    const socket = new WebSocket(socketUrl);
    socket.onopen = () =>
      socket.send(
        JSON.stringify({
          id: 1,
          method: 'Runtime.evaluate',
          params: { expression, awaitPromise: true, returnByValue: true },
        }),
      );
    socket.onmessage = (event) => {
      const message = JSON.parse(event.data);
      if (message.id !== 1) return;
      socket.close();
      if (message.result?.exceptionDetails) reject(new Error(JSON.stringify(message.result)));
      else resolve(message.result?.result?.value);
    };
    socket.onerror = () => reject(new Error('DevTools socket failed'));
  });
}

// Runs in the page: the interface drawn (the title is read in the page once drawn: the
// browser's page list may still show the address while the page loads), the bridge of the
// browser window answering a command through the launch cookie, which the page itself cannot
// read.
const checks = `(async () => {
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  for (let i = 0; i < 200 && !document.body.innerText.includes('Identifiant du Propriétaire'); i++) {
    await pause(100);
  }
  const bridge = window.__ORVANE_HOTE__;
  return {
    title: document.title,
    origin: location.origin,
    drawn: document.body.innerText.includes('Identifiant du Propriétaire'),
    plateforme: bridge?.plateforme ?? null,
    wifi: bridge ? JSON.parse(await bridge.invoke('etat_serveur_wifi', {})).actif : null,
    unknown: bridge ? await bridge.invoke('effacer_tout', {}).then(() => 'résolu', (e) => e) : null,
    cookieVisible: document.cookie !== '',
  };
})()`;

const page = await programPage();
const facts = await evaluate(page.webSocketDebuggerUrl, checks);
console.log(JSON.stringify({ url: page.url, ...facts }));
