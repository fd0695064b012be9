// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import type { ComponentType } from 'preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { lazyComponent } from './lazyComponent';

interface GreetingProps {
  nom: string;
  onClose: () => void;
}

function Greeting({ nom }: GreetingProps) {
  return <h2>{`Bonjour ${nom}`}</h2>;
}

/** A loading of the greeting whose outcome the test decides, one call at a time. */
function controlledLoad() {
  const calls: {
    resolve: (c: ComponentType<GreetingProps>) => void;
    reject: (e: Error) => void;
  }[] = [];
  const load = vi.fn(
    () =>
      new Promise<ComponentType<GreetingProps>>((resolve, reject) => {
        calls.push({ resolve, reject });
      }),
  );
  return { load, calls };
}

const offline = () => new TypeError('Failed to fetch dynamically imported module');

describe('lazyComponent in the place of a screen', () => {
  afterEach(cleanup);

  it('waits with "Chargement…", then draws the component with its props', async () => {
    const { load, calls } = controlledLoad();
    const Lazy = lazyComponent(load);
    render(<Lazy nom="Marthe" onClose={() => undefined} />);
    expect(screen.getByRole('status').textContent).toBe('Chargement…');
    expect(screen.queryByRole('heading')).toBeNull();
    calls[0].resolve(Greeting);
    expect(await screen.findByRole('heading', { name: 'Bonjour Marthe' })).toBeTruthy();
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('a failed loading says so in French; "Réessayer" loads again and the screen opens', async () => {
    const { load, calls } = controlledLoad();
    const Lazy = lazyComponent(load);
    render(<Lazy nom="Paul" onClose={() => undefined} />);
    calls[0].reject(offline());
    const alert = await screen.findByRole('alert');
    expect(alert.textContent).toContain("Cet écran n'a pas pu être chargé.");
    expect(alert.textContent).not.toContain('Failed to fetch');
    // A screen has nothing to close: only the retry is offered.
    expect(screen.queryByRole('button', { name: 'Fermer' })).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Réessayer' }));
    expect(await screen.findByRole('status')).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(load).toHaveBeenCalledTimes(2);
    calls[1].resolve(Greeting);
    expect(await screen.findByRole('heading', { name: 'Bonjour Paul' })).toBeTruthy();
  });

  it('a retry that fails again shows the error again, and a later one can still succeed', async () => {
    const { load, calls } = controlledLoad();
    const Lazy = lazyComponent(load);
    render(<Lazy nom="Ruth" onClose={() => undefined} />);
    calls[0].reject(offline());
    fireEvent.click(await screen.findByRole('button', { name: 'Réessayer' }));
    await vi.waitFor(() => expect(calls).toHaveLength(2));
    calls[1].reject(offline());
    fireEvent.click(await screen.findByRole('button', { name: 'Réessayer' }));
    await vi.waitFor(() => expect(calls).toHaveLength(3));
    calls[2].resolve(Greeting);
    expect(await screen.findByRole('heading', { name: 'Bonjour Ruth' })).toBeTruthy();
  });

  it('loads once for every place it is drawn, and is drawn at once after that', async () => {
    const { load, calls } = controlledLoad();
    const Lazy = lazyComponent(load);
    render(
      <>
        <Lazy nom="A" onClose={() => undefined} />
        <Lazy nom="B" onClose={() => undefined} />
      </>,
    );
    expect(screen.getAllByRole('status')).toHaveLength(2);
    calls[0].resolve(Greeting);
    expect(await screen.findByRole('heading', { name: 'Bonjour B' })).toBeTruthy();
    expect(screen.getByRole('heading', { name: 'Bonjour A' })).toBeTruthy();
    cleanup();

    render(<Lazy nom="C" onClose={() => undefined} />);
    // Drawn in the first frame: no waiting line, no new loading.
    expect(screen.getByRole('heading', { name: 'Bonjour C' })).toBeTruthy();
    expect(screen.queryByRole('status')).toBeNull();
    expect(load).toHaveBeenCalledTimes(1);
  });
});

describe('lazyComponent over the screen', () => {
  afterEach(cleanup);

  it('waits in a veil that Escape closes', () => {
    const { load } = controlledLoad();
    const close = vi.fn();
    const Lazy = lazyComponent(load, { closeWith: (p: GreetingProps) => p.onClose });
    const { container } = render(<Lazy nom="E" onClose={close} />);
    expect(container.querySelector('.orvane-voile [role="status"]')?.textContent).toBe(
      'Chargement…',
    );
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(close).toHaveBeenCalledTimes(1);
  });

  it('an Escape already handled elsewhere does not close it', () => {
    const { load } = controlledLoad();
    const close = vi.fn();
    const Lazy = lazyComponent(load, { closeWith: (p: GreetingProps) => p.onClose });
    render(<Lazy nom="F" onClose={close} />);
    const event = new KeyboardEvent('keydown', { key: 'Escape', cancelable: true });
    event.preventDefault();
    window.dispatchEvent(event);
    expect(close).not.toHaveBeenCalled();
  });

  it('a failure names the window, puts the focus on "Réessayer" and offers "Fermer"', async () => {
    const { load, calls } = controlledLoad();
    const close = vi.fn();
    const Lazy = lazyComponent(load, { closeWith: (p: GreetingProps) => p.onClose });
    render(<Lazy nom="G" onClose={close} />);
    calls[0].reject(offline());
    const alert = await screen.findByRole('alert');
    expect(alert.textContent).toContain("Cette fenêtre n'a pas pu être chargée.");
    await vi.waitFor(() =>
      expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Réessayer' })),
    );
    fireEvent.click(screen.getByRole('button', { name: 'Fermer' }));
    expect(close).toHaveBeenCalledTimes(1);
  });

  it('once loaded, the component itself answers Escape: the veil listens no more', async () => {
    const { load, calls } = controlledLoad();
    const close = vi.fn();
    const Lazy = lazyComponent(load, { closeWith: (p: GreetingProps) => p.onClose });
    render(<Lazy nom="H" onClose={close} />);
    calls[0].resolve(Greeting);
    await screen.findByRole('heading', { name: 'Bonjour H' });
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(close).not.toHaveBeenCalled();
  });
});
