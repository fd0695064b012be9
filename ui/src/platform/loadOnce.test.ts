import { describe, expect, it } from 'vitest';
import { loadOnce } from './loadOnce';

/** A loading whose outcome the test decides, counting how often it was started. */
function controlled() {
  const calls: { resolve: (v: string) => void; reject: (e: Error) => void }[] = [];
  const load = () =>
    new Promise<string>((resolve, reject) => {
      calls.push({ resolve, reject });
    });
  return { load, calls };
}

describe('loadOnce', () => {
  it('holds nothing before the first loading ends, then the value', async () => {
    const { load, calls } = controlled();
    const once = loadOnce(load);
    expect(once.loaded()).toBeNull();
    const started = once.start();
    expect(once.loaded()).toBeNull();
    calls[0].resolve('écran');
    await expect(started).resolves.toBe('écran');
    expect(once.loaded()).toBe('écran');
  });

  it('shares one loading between callers and never loads again after a success', async () => {
    const { load, calls } = controlled();
    const once = loadOnce(load);
    const a = once.start();
    const b = once.start();
    expect(calls).toHaveLength(1);
    calls[0].resolve('x');
    await Promise.all([a, b]);
    await once.start();
    expect(calls).toHaveLength(1);
  });

  it('forgets a failed loading: the next call starts a new one, which can succeed', async () => {
    const { load, calls } = controlled();
    const once = loadOnce(load);
    const first = once.start();
    calls[0].reject(new Error('réseau coupé'));
    await expect(first).rejects.toThrow('réseau coupé');
    expect(once.loaded()).toBeNull();
    const second = once.start();
    expect(calls).toHaveLength(2);
    calls[1].resolve('revenu');
    await expect(second).resolves.toBe('revenu');
    expect(once.loaded()).toBe('revenu');
  });

  it('keeps a loaded value that is itself falsy', async () => {
    const once = loadOnce(() => Promise.resolve(0));
    await once.start();
    expect(once.loaded()).toBe(0);
  });
});
