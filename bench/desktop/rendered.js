// Waits until the interface has put its first screen into #root and a frame has been drawn.
for (let i = 0; i < 1000 && !document.querySelector('#root')?.childElementCount; i++)
  await new Promise((r) => setTimeout(r, 10));
await new Promise((r) => requestAnimationFrame(() => r()));
return 'rendu';
